/*
 * Stores the definition INI and the two program folders in native form, and answers item lookups,
 * the caption INI and program-file paths from them. The folders are set without any check of the
 * file system, so PgmFilePath and GetCutilProfile give nothing until the needed folder is set.
 */
#include "uibase/CEcrIniHandle.h"

#include "PgmItemDefinition.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <cstdio>

int CEcrIniHandle::SetIniFilePath(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    std::string native = platform::paths::toNative(path);
    // A directory is refused like a missing file, and a refused path keeps the INI set before.
    if (!platform::files::exists(native) || platform::files::isDirectory(native)) return 0;
    ini_ = native;
    return 1;
}

int CEcrIniHandle::SetPgmFilePath(const char* folder) {
    if (folder == nullptr) return 0;
    pgmFolder_ = platform::paths::toNative(folder);
    return 1;
}

int CEcrIniHandle::SetDefaultPgmFilePath(const char* folder) {
    if (folder == nullptr) return 0;
    defaultFolder_ = platform::paths::toNative(folder);
    return 1;
}

int CEcrIniHandle::GetPGMItemFindData(tagPGMITEMFINDDATA* find, int program, int item,
                                      int /*mode*/) const {
    if (find == nullptr) return 0;
    return uibase::itemdef::findItem(ini_, program, item, *find) ? 1 : 0;
}

int CEcrIniHandle::GetCutilProfile(std::string& path) const {
    path.clear();
    // E.g. the default folder "/m/def/" is trimmed to "/m/def" and cut at its last separator, and
    // the caption INI is looked for in "/m".
    if (ini_.empty() || defaultFolder_.empty()) return 0;
    auto name = platform::profile::readString(ini_, "SYSTEM", "CAPTIONINI");
    if (!name || !platform::paths::isPlainName(*name)) return 0;
    std::string folder = platform::paths::withoutTrailingSeparators(defaultFolder_);
    std::size_t cut = folder.find_last_of("/\\");
    // A folder with no separator has no folder above it here, so the call fails.
    if (cut == std::string::npos) return 0;
    std::string candidate = platform::paths::join(folder.substr(0, cut), *name);
    if (!platform::files::exists(candidate)) return 0;
    path = candidate;
    return 1;
}

std::string CEcrIniHandle::PgmFilePath(int program, bool defaultCopy) const {
    const std::string& folder = defaultCopy ? defaultFolder_ : pgmFolder_;
    if (folder.empty() || program < 0) return {};
    char name[32];
    // E.g. program 7 gives "FILE007P.TXT", and wider numbers are written in full, as
    // "FILE1234P.TXT"; the 32-byte buffer fits any int.
    std::snprintf(name, sizeof name, "FILE%03dP%s", program,
                  uibase::itemdef::isDataFile(ini_, program) ? ".DAT" : ".TXT");
    return platform::paths::join(folder, name);
}
