// CCtrlCmn: file and folder helpers.

#include "regcore/CCtrlCmn.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;
using platform::paths::isSeparator;

namespace {

// Length of the root of `path` that is never created: leading separators
// ("/", "//server"), or a drive with its separator ("C:\\"). A relative path
// has no root.
std::size_t rootLength(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    }
    std::size_t n = 0;
    while (n < path.size() && isSeparator(path[n])) ++n;
    return n;
}

}  // namespace

int CCtrlCmn::CheckExistDir(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    const std::string native = platform::paths::toNative(path);
    std::string_view rest(native);
    while (rest.size() > 1 && isSeparator(rest.back())) rest.remove_suffix(1);
    return platform::files::isDirectory(fs::path(std::string(rest))) ? 1 : 0;
}

int CCtrlCmn::CreateOneDir(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    // Paths written with "\\" name the same folders here.
    const std::string full = platform::paths::toNative(path);
    const std::size_t root = rootLength(full);

    // Every prefix that ends before a separator, and the whole path, is
    // created when missing; the first failure ends the walk.
    for (std::size_t i = root; i <= full.size(); ++i) {
        if (i < full.size() && !isSeparator(full[i])) continue;
        if (i == root || isSeparator(full[i - 1])) continue;  // empty element
        const std::string sofar = full.substr(0, i);
        if (CheckExistDir(sofar.c_str()) != 0) continue;
        std::error_code ec;
        fs::create_directory(fs::path(sofar), ec);
        // Another process may have made it meanwhile; only its absence fails.
        if (CheckExistDir(sofar.c_str()) == 0) return 0;
    }
    return 1;
}

int CCtrlCmn::GetFolderFromFullPath(const char* path, std::string& out) {
    out.clear();
    if (path == nullptr) return 0;
    const std::string_view text(path);
    const std::size_t at = text.find_last_of("\\/");
    if (at == std::string_view::npos) return 0;
    out.assign(text.substr(0, at));
    return out.empty() ? 0 : 1;
}

int CCtrlCmn::GetExistFilePath(const char* file, std::string& out) {
    out.clear();
    if (file != nullptr && file[0] != '\0' && platform::files::exists(fs::path(file))) {
        std::error_code ec;
        const fs::path current = fs::current_path(ec);
        if (!ec) {
            out = current.string();
            return 1;
        }
    }
    const auto exe = platform::files::executablePath();
    if (!exe) return 0;
    out = exe->parent_path().string();
    return 1;
}
