// CCtrlCmn: file and folder helpers.

#include "regcore/CCtrlCmn.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;
using platform::paths::isSeparator;

int CCtrlCmn::CheckExistDir(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    const std::string native = platform::paths::toNative(path);
    std::string_view rest(native);
    while (rest.size() > 1 && isSeparator(rest.back())) rest.remove_suffix(1);
    return platform::files::isDirectory(fs::path(std::string(rest))) ? 1 : 0;
}

int CCtrlCmn::CreateOneDir(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    // Every missing folder of the path is made by the runtime's one
    // separator and root policy (platform/paths.h): "\\" names the same
    // folders as "/", and the root is never created.
    return platform::folders::makeFolders(path) ? 1 : 0;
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
