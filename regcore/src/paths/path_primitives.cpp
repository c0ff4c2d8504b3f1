// Path append, folder creation, the temporary folder and temporary files.

#include "base/CApiGuard.h"
#include "pathsupport.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/shellfolders.h"
#include "regcore/aecrbs_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

using platform::paths::isSeparator;
using regcore::base::guarded;
using regcore::paths::copyPath;
using regcore::paths::kPathChars;

namespace {

constexpr std::size_t kMaxElement = 255;
constexpr std::size_t kMaxFolderPath = 255;

// The system temporary folder ending in a separator; empty when it cannot be
// named (a sandbox whose "tmp" cannot be made, an unusable prefix), so that
// nothing lands in a folder of the user's real files instead.
std::string systemTemp() {
    auto folder = platform::systemTempFolder();
    return folder ? platform::paths::withTrailingSeparator(folder->string()) : std::string();
}

// The length of a folder path to be created: one trailing "\\" and then one
// trailing "/" do not count.
std::size_t folderPathLength(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path.size();
}

}  // namespace

extern "C" {

int AecrbsAddPath(char* path, const char* element) {
    return guarded(0, [&]() -> int {
        if (path == nullptr || element == nullptr || element[0] == '\0') return 1;
        std::string_view part(element);
        if (isSeparator(part.front())) part.remove_prefix(1);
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
    });
}

int AecrbsCheckDirectory(const char* path) {
    return guarded(0, [&]() -> int {
        return path != nullptr && path[0] != '\0' && platform::files::exists(path) ? 1 : 0;
    });
}

int AecrbsMakeDirectory(const char* path) {
    return guarded(0, [&]() -> int {
        if (path == nullptr || path[0] == '\0') return 1;
        if (folderPathLength(path) > kMaxFolderPath) return 0;
        if (platform::files::exists(platform::paths::toNative(path))) return 1;
        // The runtime's one root policy (platform/paths.h): "t\\a\\b" makes t/a/b.
        // Every user of the suite shares these folders.
        return platform::folders::makeFolders(
                   path,
                   [](const std::filesystem::path& made) { platform::files::setOpenAccess(made); })
                   ? 1
                   : 0;
    });
}

int AecrbsMakeDirectoryEx(const char* path) {
    return guarded(0, [&]() -> int {
        if (path == nullptr || path[0] == '\0') return 1;
        std::string folder(path);
        if (!isSeparator(folder.back())) folder += platform::paths::kSeparator;
        if (!AecrbsMakeDirectory(folder.c_str())) return 0;
        platform::files::setOpenAccess(
            platform::paths::toNative(platform::paths::withoutTrailingSeparators(folder)));
        return 1;
    });
}

int AecrbsGetTempPath(char* out) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        char folder[kPathChars];
        if (AecrbsGetTL40TempPath(folder) && folder[0] != '\0') {
            if (!AecrbsMakeDirectory(folder)) {
                out[0] = '\0';
                return 0;
            }
            return copyPath(out, folder) ? 1 : 0;
        }
        const std::string system = systemTemp();
        if (system.empty()) {
            out[0] = '\0';
            return 0;
        }
        return copyPath(out, system) ? 1 : 0;
    });
}

int AecrbsMakeTempFile(char* out, const char* prefix, const char* suffix) {
    return guarded(0, [&]() -> int { return AecrbsMakeTempFileEx(out, prefix, suffix, 0); });
}

int AecrbsMakeTempFileEx(char* out, const char* prefix, const char* suffix, int useSystemFolder) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        std::string folder;
        if (useSystemFolder == 1) {
            folder = systemTemp();
            if (folder.empty()) {
                out[0] = '\0';
                return 0;
            }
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
            if (platform::files::createNew(name)) return copyPath(out, name) ? 1 : 0;
            if (errno != EEXIST) break;  // the folder is missing or not writable
        }
        out[0] = '\0';
        return 0;
    });
}

}  // extern "C"
