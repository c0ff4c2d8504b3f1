#pragma once

// File helpers in place of the Windows file functions the suite relies on.

#include "platform/platform_export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// Create `path` exclusively (fails when anything of that name exists) and
// close it at once; the new file is empty.
PLATFORM_API bool createNew(const std::filesystem::path& path);

// Whether a copy is flushed to disk before it is renamed into place. Copies
// into a fresh tree (backups) skip the per-file flush and flush once at the
// end before anything vouches for them.
enum class Durability { Synced, Unsynced };

// Copy a file. With `failIfExists` an existing target makes the copy fail.
// The target is written to a temporary name beside it and renamed into place,
// so a failed copy leaves the old target (or none).
PLATFORM_API bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool failIfExists, Durability durability = Durability::Synced);

// Replace `path` with `data` atomically: a temporary file beside it is
// written, flushed to disk and renamed over it; the old file's permissions
// are kept. False (and the old file untouched) on any failure.
PLATFORM_API bool writeAtomically(const std::filesystem::path& path, std::string_view data);

// The whole file, or nothing when it cannot be read or is larger than
// `maxBytes`.
[[nodiscard]] PLATFORM_API std::optional<std::string> readWhole(const std::filesystem::path& path,
                                                                std::size_t maxBytes);

// At most the first `maxBytes` bytes of a regular file (all of a shorter
// one), or nothing when it cannot be read.
[[nodiscard]] PLATFORM_API std::optional<std::string> readPrefix(const std::filesystem::path& path,
                                                                 std::size_t maxBytes);

// "Normal" attributes: give the owner write permission back (Windows
// clears read-only, hidden and archive).
PLATFORM_API bool setNormalAttributes(const std::filesystem::path& path);

// Open access for everyone: a+rw on a file, a+rwx on a folder (the Windows
// code gives the group Everyone all rights).
PLATFORM_API bool setOpenAccess(const std::filesystem::path& path);

// True when something of that name exists (a file, a folder, anything).
[[nodiscard]] PLATFORM_API bool exists(const std::filesystem::path& path);
[[nodiscard]] PLATFORM_API bool isDirectory(const std::filesystem::path& path);

// The full path of the running program's executable.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> executablePath();

// An exclusive advisory lock on a folder (flock on the folder itself), held
// for the life of the object. Writers of files in that folder take it so that
// their read-modify-replace steps do not interleave.
class PLATFORM_API FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform::files
