#pragma once

// The file and registry steps of the sample setup, each reported on the
// progress stream. Every step returns false (after saying why on the error
// stream) when it fails; files are always written whole (copy to a
// temporary name and rename), so a failed step leaves the old file or none.

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace ecrsample {

class Installer {
public:
    Installer(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // A folder with its parents, open to everyone like the suite's folders.
    bool makeFolder(const std::filesystem::path& folder);

    // A shipped file: always copied, replacing an older copy.
    bool installFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // Every file below `from` installed below `to`.
    bool installTree(const std::filesystem::path& from, const std::filesystem::path& to);

    // A file of the user's data: copied only when `to` does not exist yet,
    // unless `replace` is set.
    bool seedFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
    // Every file directly in `from` seeded into `to`.
    bool seedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                    bool replace);

    // A machine value under SOFTWARE\Orven\ECRTL40\SYSTEM (always written).
    bool setMachineValue(std::string_view name, std::string_view value);
    // A user value under the same key: kept when it holds a text already,
    // unless `replace` is set.
    bool seedUserValue(std::string_view name, std::string_view value, bool replace);

    // Removes a whole folder tree (after restoring write permission); a link
    // in it is removed as a link, its target left alone.
    bool removeTree(const std::filesystem::path& folder);

    std::ostream& out() { return out_; }
    bool fail(std::string_view what, const std::filesystem::path& path);

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace ecrsample
