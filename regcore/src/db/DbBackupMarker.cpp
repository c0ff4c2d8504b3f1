/*
 * Works out where a backup lives below a backup folder and writes, checks and removes the INI
 * marker that vouches for it. backupLayout must succeed first; its paths feed the other three
 * functions.
 */
#include "db/DbBackupMarker.h"

#include "db/DbFolders.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "regcore/aecrbs_base.h"

#include <string>

namespace regcore::db {

namespace {

constexpr const char* kSection = "ECRSBACKUP";
constexpr const char* kCode = "0200";

const char* typeText(BackupType type) {
    return type == BackupType::System ? "SYSTEMBACKUP" : "CONNECTBACKUP";
}

}  // namespace

// Both the copy folder and the marker are checked for symbolic links, since later writes and
// removals follow these paths.
std::optional<BackupLayout> backupLayout(const char* backupFolder) {
    if (backupFolder == nullptr || !isTreeFolder(backupFolder)) return std::nullopt;
    BackupLayout layout;
    layout.root = backupFolder;
    layout.folder = platform::paths::join(layout.root, "ecrsbkup");
    layout.marker = platform::paths::join(layout.root, "ecrsbkup.ini");
    if (isSymlink(layout.folder) || isSymlink(layout.marker)) return std::nullopt;
    return layout;
}

bool removeMarker(const BackupLayout& layout) {
    return platform::files::removeFile(layout.marker);
}

bool writeMarker(const BackupLayout& layout, BackupType type) {
    // The three keys go into a fresh text that replaces any marker in one
    // step: a marker is either absent or complete.
    char stamp[32] = {};
    AecrbsGetYYYYMMDDhhmmss(stamp);
    // Starting from an empty text drops any key an older marker had.
    platform::profile::Batch marker(layout.marker, std::string());
    // The && chain stops at the first failed write, so commit never runs and the old marker stays.
    return marker.write(kSection, "BACKUPTYPE", typeText(type)) &&
           marker.write(kSection, "BACKUPCODE", kCode) &&
           marker.write(kSection, "BACKUPDATE", stamp) && marker.commit();
}

bool hasValidMarker(const BackupLayout& layout, BackupType type) {
    if (!platform::files::exists(layout.marker)) return false;
    // A missing key reads as no value, and the check below then fails.
    const auto kind = platform::profile::readString(layout.marker, kSection, "BACKUPTYPE");
    const auto code = platform::profile::readString(layout.marker, kSection, "BACKUPCODE");
    return kind && *kind == typeText(type) && code && *code == kCode;
}

}  // namespace regcore::db
