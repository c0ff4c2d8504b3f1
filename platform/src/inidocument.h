#pragma once

// One INI file, parsed for reading (IniIndex) or edited line by line for
// writing (editIniText). Both follow the Windows profile rules described in
// platform/profile.h.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::profile::detail {

// Case-insensitive hash and equality for lookups without folding copies.
struct FoldHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
};
struct FoldEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

template <typename T>
using FoldMap = std::unordered_map<std::string, T, FoldHash, FoldEqual>;

class IniIndex {
public:
    [[nodiscard]] static IniIndex parse(std::string_view text);

    [[nodiscard]] const std::string* find(std::string_view section, std::string_view key) const;
    // Key names of the first section of that name; null when it is missing.
    [[nodiscard]] const std::vector<std::string>* keys(std::string_view section) const;
    [[nodiscard]] const std::vector<std::string>& sections() const { return sectionNames_; }

private:
    struct Section {
        std::vector<std::string> keyNames;
        FoldMap<std::string> values;  // first occurrence of each key
    };
    std::vector<std::string> sectionNames_;
    std::vector<Section> sections_;
    FoldMap<std::size_t> sectionIndex_;  // first occurrence of each section
};

// The file text after writing `value` under `key` in `section` (null value:
// delete the key; null key: delete the section). Lines not concerned stay
// byte for byte; new lines use the file's line ending ("\r\n" for a new file).
[[nodiscard]] std::string editIniText(std::string_view text, std::string_view section,
                                      const char* key, const char* value);

// The value as the reader returns it: trimmed, one pair of quotes removed.
[[nodiscard]] std::string_view cleanValue(std::string_view raw);

}  // namespace platform::profile::detail
