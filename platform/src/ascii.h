#pragma once

// ASCII case folding: keys, sections and value names compare
// case-insensitively in the ASCII range only, as the Windows functions do
// for the code pages we support.

#include <string>
#include <string_view>

namespace platform::detail {

[[nodiscard]] inline char foldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

[[nodiscard]] inline std::string fold(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = foldChar(c);
    return out;
}

[[nodiscard]] inline bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldChar(a[i]) != foldChar(b[i])) return false;
    return true;
}

[[nodiscard]] inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

[[nodiscard]] inline std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace platform::detail
