#pragma once

// Files in place of the Windows file functions the suite relies on. Every
// system call the suite makes on a single file lives behind this header (and
// behind folders.h for folder trees); the libraries and programs above the
// platform layer include no system header of their own.

#include "platform/platform_export.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// --- Descriptors -------------------------------------------------------------

// An open file descriptor, closed when the object goes away. Move-only.
class PLATFORM_API FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }
    [[nodiscard]] int get() const noexcept { return fd_; }

    // Closes the descriptor now; false when the system reported an error
    // (for a written file: data may not have reached it).
    bool close() noexcept;

    // Reads up to `size` bytes (an interrupted read is tried again): the
    // number of bytes read, 0 at the end of the file, -1 on an error.
    [[nodiscard]] long long read(void* buffer, std::size_t size) const noexcept;

    // The size in bytes of the open file; nothing when the system cannot say.
    [[nodiscard]] std::optional<std::uint64_t> size() const noexcept;

private:
    int fd_ = -1;
};

// Opens an existing regular file (links followed) for reading. The result is
// invalid when the file cannot be opened or is no regular file: a folder, a
// pipe or a device is never read as a file.
[[nodiscard]] PLATFORM_API FileDescriptor openForReading(const std::filesystem::path& path);

// --- What is at a path -------------------------------------------------------

enum class FileType { Missing, File, Folder, Link, Other };

// The type of `path` itself: a symbolic link is Link, whatever it leads to.
[[nodiscard]] PLATFORM_API FileType typeOf(const std::filesystem::path& path);
// The type of what `path` leads to, links followed: a dangling link is Missing.
[[nodiscard]] PLATFORM_API FileType targetTypeOf(const std::filesystem::path& path);

// True when something of that name exists (a file, a folder, a link, anything).
[[nodiscard]] PLATFORM_API bool exists(const std::filesystem::path& path);
// True when `path` is a folder or a link to one.
[[nodiscard]] PLATFORM_API bool isDirectory(const std::filesystem::path& path);

// The size in bytes of what `path` leads to; nothing when it is missing or a
// folder.
[[nodiscard]] PLATFORM_API std::optional<std::uint64_t> fileSize(const std::filesystem::path& path);

// True when `path` may be replaced by a new file: nothing is there, or a
// regular file (links followed) that this process may write.
[[nodiscard]] PLATFORM_API bool mayReplace(const std::filesystem::path& path);

// --- Whole files -------------------------------------------------------------

// Whether a file is flushed to disk before it is renamed into place. Copies
// into a fresh tree (backups) skip the per-file flush and flush once at the
// end (folders.h, syncFileSystem) before anything vouches for them.
enum class Durability { Synced, Unsynced };

// The one way the suite writes a file as a whole. The data goes to a
// temporary file beside the target ("." + the target's name + a unique
// suffix), which commit() flushes to disk and renames over the target in one
// step; the folder is flushed too. Until then the target is untouched, and a
// writer that fails or is dropped without commit() removes its temporary file,
// so a reader only ever sees the old file or the whole new one.
//
// The new file gets `mode` when given, else the permissions of the file it
// replaces, else those of a new file (0666 less the umask).
class PLATFORM_API AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& target,
                        Durability durability = Durability::Synced,
                        std::optional<unsigned> mode = std::nullopt);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be made or a write failed.
    [[nodiscard]] bool valid() const { return fd_.valid() && !failed_; }

    // Appends `data` (buffered). False, and the writer failed for good, when
    // the data cannot be written.
    bool write(std::string_view data);

    // Puts the written file in place of the target. False (the target
    // untouched, the temporary file removed) when any step failed.
    bool commit();

private:
    friend bool copyFile(const std::filesystem::path&, const std::filesystem::path&, bool,
                         Durability);
    bool flushBuffer();
    void discard();

    std::filesystem::path target_;
    std::string temporary_;
    FileDescriptor fd_;
    std::string buffer_;
    unsigned mode_ = 0;
    Durability durability_;
    bool failed_ = false;
    bool done_ = false;
};

// Replace `path` with `data` (an AtomicFile); the old file's permissions are
// kept. False, and the old file untouched, on any failure.
PLATFORM_API bool writeAtomically(const std::filesystem::path& path, std::string_view data);

// Copy a regular file through an AtomicFile (in the kernel where the file
// systems allow); the copy gets the source's permissions. With `failIfExists`
// an existing target makes the copy fail. A failed copy leaves the old target
// (or none).
PLATFORM_API bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool failIfExists, Durability durability = Durability::Synced);

// The whole file, or nothing when it cannot be read, is no regular file or is
// larger than `maxBytes`.
[[nodiscard]] PLATFORM_API std::optional<std::string> readWhole(const std::filesystem::path& path,
                                                                std::size_t maxBytes);

// At most the first `maxBytes` bytes of a regular file (all of a shorter
// one), or nothing when it cannot be read.
[[nodiscard]] PLATFORM_API std::optional<std::string> readPrefix(const std::filesystem::path& path,
                                                                 std::size_t maxBytes);

// Create `path` exclusively (fails when anything of that name exists) and
// close it at once; the new file is empty. False also leaves `errno` as the
// system set it (EEXIST when the name is taken).
PLATFORM_API bool createNew(const std::filesystem::path& path);

// Removes a file or a link (never a folder, never a link's target); true when
// nothing of that name is left. A failed removal is tried again, `tries`
// times in all, with the pause of retry.h between tries (a virus scanner or
// an indexer may hold a file for a moment).
PLATFORM_API bool removeFile(const std::filesystem::path& path, int tries = 1);

// Renames `from` to `to` in one step (both on one file system); replaces a
// file, or an empty folder by a folder, as rename(2) does.
PLATFORM_API bool rename(const std::filesystem::path& from, const std::filesystem::path& to);

// --- Permissions -------------------------------------------------------------

// "Normal" attributes: give the owner read and write permission back
// (Windows clears read-only, hidden and archive). A symbolic link is left
// alone (its target is not ours to change), which counts as success.
PLATFORM_API bool setNormalAttributes(const std::filesystem::path& path);

// Open access for everyone: a+rw on a file, a+rwx on a folder (the Windows
// code gives the group Everyone all rights).
PLATFORM_API bool setOpenAccess(const std::filesystem::path& path);

// --- The running program -----------------------------------------------------

// The full path of the running program's executable.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> executablePath();

// --- Locks -------------------------------------------------------------------

// An exclusive advisory lock on a folder (flock on the folder itself), held
// for the life of the object. Writers of files in that folder take it so that
// their read-modify-replace steps do not interleave.
class PLATFORM_API FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] bool locked() const { return fd_.valid(); }

private:
    FileDescriptor fd_;  // closing releases the lock
};

}  // namespace platform::files
