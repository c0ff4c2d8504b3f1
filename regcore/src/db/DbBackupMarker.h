#pragma once

// The backup folder layout: below the backup folder B, "ecrsbkup" holds the
// copied files and "ecrsbkup.ini" marks them as a complete backup of a kind.
// The marker is written only after a complete copy and removed before an old
// copy is touched, so a marker that reads as valid always stands for a
// complete backup.

#include <optional>
#include <string>

namespace regcore::db {

enum class BackupType { System, Connect };

struct BackupLayout {
    std::string root;    // B
    std::string folder;  // B/ecrsbkup
    std::string marker;  // B/ecrsbkup.ini
};

// The layout below `backupFolder`, or nothing when that is not an absolute
// folder path we may work in (empty, relative, the root) or when its
// "ecrsbkup" is a symbolic link (which would lead our deletes elsewhere).
[[nodiscard]] std::optional<BackupLayout> backupLayout(const char* backupFolder);

// Removes the marker; true when there is none afterwards.
bool removeMarker(const BackupLayout& layout);

// Writes a complete marker of that type with the code "0200" and the time
// now, in one step (the platform's atomic writer); true when it is in place.
bool writeMarker(const BackupLayout& layout, BackupType type);

// True when the marker reads exactly the type and the code "0200".
[[nodiscard]] bool hasValidMarker(const BackupLayout& layout, BackupType type);

}  // namespace regcore::db
