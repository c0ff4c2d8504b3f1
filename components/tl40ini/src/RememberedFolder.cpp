#include "RememberedFolder.h"

#include "CharBoundary.h"

#include "platform/files.h"
#include "platform/profile.h"

#include <cstring>

namespace tl40ini {

int getRememberedFolder(const std::string& stored, char* out) {
    if (out == nullptr) return 0;
    out[0] = '\0';
    const std::string_view folder = std::string_view(stored).substr(0, stored.find('\0'));
    // A folder that does not fit is no folder: a cut one would name another.
    if (folder.empty() || folder.size() > kFolderSize - 1) return 0;
    std::memcpy(out, folder.data(), folder.size());
    out[folder.size()] = '\0';
    return 1;
}

int setRememberedFolder(const std::string& iniPath, const char* section, const char* folder) {
    if (folder == nullptr || iniPath.empty()) return 0;
    const std::size_t length = strnlen(folder, kFolderSize);
    if (length > kFolderSize - 1 || std::strpbrk(folder, "\r\n") != nullptr) return 0;
    if (!platform::files::exists(iniPath)) return 0;
    // Quoted, so that blanks at either end survive the reader's trimming.
    const std::string value = "\"" + std::string(folder, length) + "\"";
    return platform::profile::write(iniPath, section, "INIPATH", value.c_str()) ? 1 : 0;
}

}  // namespace tl40ini
