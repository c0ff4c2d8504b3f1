#include "platform/paths.h"

namespace platform::paths {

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
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace platform::paths
