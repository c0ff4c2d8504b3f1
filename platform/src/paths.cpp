/*
 * Builds and inspects path strings without touching the file system, treating whatever isSeparator
 * accepts as a separator.
 */
#include "platform/paths.h"

namespace platform::paths {

// For example, "//srv/share/x" gives 12 (through the slash after the share), "C:\x" gives 3, "C:x"
// gives 2, "/x" gives 1 and "x" gives 0. A double-separator path with no slash after the share
// counts entirely as root.
std::size_t rootLength(std::string_view path) {
    if (path.size() >= 2 && isSeparator(path[0]) && path[1] == path[0]) {
        const std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string_view::npos) return path.size();
        const std::size_t share = path.find_first_of("\\/", server + 1);
        return share == std::string_view::npos ? path.size() : share + 1;
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    if (!path.empty() && isSeparator(path[0])) return 1;
    return 0;
}

std::string join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (!isSeparator(out.back())) out += kSeparator;
    while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
    out += name;
    return out;
}

std::string withTrailingSeparator(std::string_view path) {
    std::string out(path);
    if (out.empty() || !isSeparator(out.back())) out += kSeparator;
    return out;
}

std::string withoutTrailingSeparators(std::string_view path) {
    std::string out(path);
    while (out.size() > 1 && isSeparator(out.back())) out.pop_back();
    return out;
}

std::string toNative(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

bool isPlainName(std::string_view name) {
    // Empty names, "." and ".." are rejected, as is any name that contains a separator or NUL.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (isSeparator(c) || c == '\0') return false;
    return true;
}

}  // namespace platform::paths
