#include "db/DbBackupMarker.h"

#include "db/DbFolders.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "regcore/aecrbs_base.h"

#include <filesystem>

namespace regcore::db {

namespace {

constexpr const char* kSection = "ECRSBACKUP";
constexpr const char* kCode = "0200";

const char* typeText(BackupType type) {
    return type == BackupType::System ? "SYSTEMBACKUP" : "CONNECTBACKUP";
}

}  // namespace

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
    std::error_code ec;
    std::filesystem::remove(layout.marker, ec);
    return !platform::files::exists(layout.marker);
}

bool writeMarker(const BackupLayout& layout, BackupType type) {
    // The three keys are written into a new file beside the marker, which
    // then replaces it in one step: a marker is either absent or complete.
    const std::string pending = layout.marker + ".new";
    std::error_code ec;
    std::filesystem::remove(pending, ec);
    char stamp[32] = {};
    AecrbsGetYYYYMMDDhhmmss(stamp);
    const bool written =
        platform::profile::write(pending, kSection, "BACKUPTYPE", typeText(type)) &&
        platform::profile::write(pending, kSection, "BACKUPCODE", kCode) &&
        platform::profile::write(pending, kSection, "BACKUPDATE", stamp);
    if (written) std::filesystem::rename(pending, layout.marker, ec);
    if (!written || ec) {
        std::filesystem::remove(pending, ec);
        return false;
    }
    return true;
}

bool hasValidMarker(const BackupLayout& layout, BackupType type) {
    if (!platform::files::exists(layout.marker)) return false;
    const auto kind = platform::profile::readString(layout.marker, kSection, "BACKUPTYPE");
    const auto code = platform::profile::readString(layout.marker, kSection, "BACKUPCODE");
    return kind && *kind == typeText(type) && code && *code == kCode;
}

}  // namespace regcore::db
