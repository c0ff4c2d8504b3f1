// Path append, folder creation, the temporary folder and temporary files.

#include "pathsupport.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shellfolders.h"
#include "regcore/aecrbs_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

using regcore::paths::copyBounded;
using regcore::paths::kPathChars;

namespace {

constexpr std::size_t kMaxElement = 255;
constexpr std::size_t kMaxFolderPath = 255;

bool isSep(char c) {
    return c == '\\' || c == '/';
}

// Length of the root of `path` that is never created: the server and share
// of a network path, "X:" plus its separator, or the "/" of an absolute
// path; 0 for a relative path.
std::size_t rootLength(const std::string& path) {
    if (path.size() >= 2 && isSep(path[0]) && path[1] == path[0]) {
        std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos) return path.size();
        std::size_t share = path.find_first_of("\\/", server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && isSep(path[2]) ? 3 : 2;
    if (!path.empty() && isSep(path[0])) return 1;
    return 0;
}

// The parent folder, or empty when the path has none below its root.
std::string parentOf(const std::string& path) {
    std::size_t sep = path.rfind('\\');
    if (sep == std::string::npos) sep = path.rfind('/');
    if (sep == std::string::npos) return {};
    const std::size_t root = rootLength(path);
    if (sep + 1 <= root) return {};  // the root's own separator
    return path.substr(0, sep);
}

bool makeFolder(const std::string& path) {
    if (path.empty() || platform::files::exists(path)) return true;
    std::string folder = path;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (folder.empty() || platform::files::exists(folder)) return true;
    const std::string parent = parentOf(folder);
    if (!parent.empty() && !platform::files::exists(parent) && !makeFolder(parent)) return false;
    if (std::filesystem::create_directory(folder) == false && !platform::files::isDirectory(folder))
        return false;
    // Every user of the suite shares these folders.
    platform::files::setOpenAccess(folder);
    return true;
}

bool makeFolderNoThrow(const std::string& path) {
    try {
        return makeFolder(path);
    } catch (const std::exception&) {
        return false;
    }
}

std::string systemTemp() {
    auto folder = platform::systemTempFolder();
    return folder ? platform::paths::withTrailingSeparator(folder->string()) : std::string("/tmp/");
}

}  // namespace

extern "C" {

int AecrbsAddPath(char* path, const char* element) {
    if (path == nullptr || element == nullptr || element[0] == '\0') return 1;
    std::string_view part(element);
    if (isSep(part.front())) part.remove_prefix(1);
    part = part.substr(0, kMaxElement);
    std::string result(path);
    const bool slash = result.find('/') != std::string::npos;
    const char sep = slash ? '/' : '\\';
    if (result.empty() || result.back() != sep) result += sep;
    for (char c : part) result += (slash && c == '\\') || (!slash && c == '/') ? sep : c;
    // A result that would not fit the caller's 260 characters is refused
    // rather than written past the buffer.
    if (result.size() >= kPathChars) return 0;
    std::memcpy(path, result.c_str(), result.size() + 1);
    return 1;
}

int AecrbsCheckDirectory(const char* path) {
    return path != nullptr && path[0] != '\0' && platform::files::exists(path) ? 1 : 0;
}

int AecrbsMakeDirectory(const char* path) {
    if (path == nullptr || path[0] == '\0') return 1;
    if (std::strlen(path) > kMaxFolderPath) return 0;
    return makeFolderNoThrow(path) ? 1 : 0;
}

int AecrbsMakeDirectoryEx(const char* path) {
    if (path == nullptr || path[0] == '\0') return 1;
    std::string folder(path);
    if (!isSep(folder.back())) folder += platform::paths::kSeparator;
    if (!AecrbsMakeDirectory(folder.c_str())) return 0;
    platform::files::setOpenAccess(platform::paths::withoutTrailingSeparators(folder));
    return 1;
}

int AecrbsGetTempPath(char* out) {
    if (out == nullptr) return 0;
    char folder[kPathChars];
    if (AecrbsGetTL40TempPath(folder) && folder[0] != '\0') {
        if (!AecrbsMakeDirectory(folder)) {
            out[0] = '\0';
            return 0;
        }
        return copyBounded(out, kPathChars, folder) ? 1 : 0;
    }
    return copyBounded(out, kPathChars, systemTemp()) ? 1 : 0;
}

int AecrbsMakeTempFile(char* out, const char* prefix, const char* suffix) {
    return AecrbsMakeTempFileEx(out, prefix, suffix, 0);
}

int AecrbsMakeTempFileEx(char* out, const char* prefix, const char* suffix, int useSystemFolder) {
    if (out == nullptr) return 0;
    std::string folder;
    if (useSystemFolder == 1) {
        folder = systemTemp();
    } else {
        char buffer[kPathChars];
        if (!AecrbsGetTempPath(buffer)) {
            out[0] = '\0';
            return 0;
        }
        folder = platform::paths::withTrailingSeparator(buffer);
    }
    if (prefix == nullptr || prefix[0] == '\0') prefix = "Aecr";
    if (suffix == nullptr) suffix = "";

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);

    for (int counter = 0; counter <= 9998; ++counter) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", counter);
        const std::string name = folder + prefix + stamp + number + suffix;
        if (name.size() >= kPathChars) break;
        if (platform::files::createNew(name)) return copyBounded(out, kPathChars, name) ? 1 : 0;
        if (errno != EEXIST) break;  // the folder is missing or not writable
    }
    out[0] = '\0';
    return 0;
}

}  // extern "C"
