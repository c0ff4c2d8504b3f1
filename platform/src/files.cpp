/*
 * POSIX file helpers. FileDescriptor owns one descriptor and closes it when destroyed or moved
 * over. openForReading accepts regular files only; readPrefix, readWhole and copyFile build on it.
 * AtomicFile collects writes in a hidden sibling temporary file and renames it over the target on
 * commit. If it is not committed, its destructor deletes the temporary file. copyFile uses
 * AtomicFile's members directly when it must not replace an existing target. FolderLock holds an
 * exclusive flock on a folder for as long as its descriptor is open.
 */
#include "platform/files.h"

#include "platform/retry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// Writes smaller than this collect in the atomic writer's buffer.
constexpr std::size_t kWriteBuffer = 64 * 1024;

mode_t currentUmask() {
    // umask can only be read by setting it; do it once per process.
    static const mode_t mask = [] {
        mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

FileType typeFromMode(mode_t mode) {
    if (S_ISREG(mode)) return FileType::File;
    if (S_ISDIR(mode)) return FileType::Folder;
    if (S_ISLNK(mode)) return FileType::Link;
    return FileType::Other;
}

fs::path folderOf(const fs::path& target) {
    // Example: "a.txt" gives ".", which keeps the temporary file and the folder sync in the
    // current folder.
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The mode a replaced file keeps, or the default of a new file.
mode_t modeFor(const fs::path& target) {
    struct stat st {};
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type. A new
    // file under umask 022 gets 0644.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

void syncFolder(const fs::path& target) {
    // Syncing the folder makes the rename itself durable. If the open or the sync fails, that is
    // ignored.
    const int dfd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// A new file of a unique name beside `target`: "." + name + 6 random characters.
FileDescriptor makeSiblingTemp(const fs::path& target, std::string& path) {
    const std::string pattern =
        (folderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
    std::string name = pattern;
    const int fd = ::mkstemp(name.data());
    // mkstemp writes the random characters into `name`. `path` is set only on success, so discard
    // never unlinks a name that was not created.
    if (fd >= 0) path = name;
    return FileDescriptor(fd);
}

// Copies the rest of `in` to `out`, in the kernel where the file systems allow.
bool copyContents(int in, int out) {
    bool kernelCopy = true;
    char buffer[1 << 16];
    while (true) {
        if (kernelCopy) {
            // Copies up to 1 GiB per call from both current offsets; 0 means the end of the input.
            ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return true;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            // The kernel cannot copy between these files. read and write go on from the offsets it
            // already advanced.
            kernelCopy = false;
        }
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
    }
}

// Renames `from` to `to` unless `to` exists. Where the file system cannot
// refuse in the rename itself, the name is linked (which refuses a taken name
// as well) and the old name dropped.
bool placeWithoutReplacing(const std::string& from, const fs::path& to) {
    // With RENAME_NOREPLACE the rename fails with EEXIST when the target name is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL or ENOSYS (flag not supported) leads to the link fallback; EEXIST and every
    // other error fails here.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

// --- FileDescriptor ------------------------------------------------------------

FileDescriptor::~FileDescriptor() {
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) {
    // The source is left at -1, so only one object closes the descriptor.
    other.fd_ = -1;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileDescriptor::close() noexcept {
    if (fd_ < 0) return true;
    const int fd = fd_;
    // The field is cleared before closing, so a second call cannot close a number the system has
    // since reused.
    fd_ = -1;
    // Linux releases the descriptor even when close reports EINTR: never retry.
    return ::close(fd) == 0;
}

long long FileDescriptor::read(void* buffer, std::size_t size) const noexcept {
    while (true) {
        // Returns the byte count, 0 at the end, or -1 after any error other than EINTR.
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

std::optional<std::uint64_t> FileDescriptor::size() const noexcept {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

FileDescriptor openForReading(const fs::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return fd;
    struct stat st {};
    // Folders, pipes and devices are refused. The descriptor opened for them is closed when `fd`
    // goes out of scope.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileDescriptor();
    // O_NONBLOCK kept a pipe from blocking the open; a regular file ignores it.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// --- What is at a path ----------------------------------------------------------

FileType typeOf(const fs::path& path) {
    struct stat st {};
    // lstat does not follow the last link, so a link reports Link. targetTypeOf below follows it,
    // so a dangling link reports Missing.
    if (::lstat(path.c_str(), &st) != 0) return FileType::Missing;
    return typeFromMode(st.st_mode);
}

FileType targetTypeOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileType::Missing;
    return typeFromMode(st.st_mode);
}

bool exists(const fs::path& path) {
    // A dangling link counts as existing here.
    return typeOf(path) != FileType::Missing;
}

bool isDirectory(const fs::path& path) {
    return targetTypeOf(path) == FileType::Folder;
}

std::optional<std::uint64_t> fileSize(const fs::path& path) {
    struct stat st {};
    // A folder has no size. Any other type reports its st_size.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool mayReplace(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;  // nothing, or a dangling link
    // True only for a regular file this process may write; a folder or a device gives false.
    return S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
}

// --- AtomicFile -----------------------------------------------------------------

AtomicFile::AtomicFile(const fs::path& target, Durability durability, std::optional<unsigned> mode)
    : target_(target), durability_(durability) {
    // An explicit mode wins over the target's current mode or the umask default.
    mode_ = mode ? static_cast<mode_t>(*mode) : modeFor(target);
    // The temporary file exists from construction on; the destructor deletes it unless a commit
    // succeeds.
    fd_ = makeSiblingTemp(target, temporary_);
}

AtomicFile::~AtomicFile() {
    if (!done_) discard();
}

bool AtomicFile::flushBuffer() {
    if (buffer_.empty()) return true;
    const bool ok = writeAll(fd_.get(), buffer_);
    // The buffer is emptied even after a failed write, and failed_ stays set.
    buffer_.clear();
    if (!ok) failed_ = true;
    return ok;
}

bool AtomicFile::write(std::string_view data) {
    if (!valid()) return false;
    // Flushes first when the data would push the buffer past 64 KiB, so bytes reach the file in
    // order. Example: 60 KiB buffered plus 10 KiB flushes the 60 KiB and then buffers the 10 KiB.
    if (buffer_.size() + data.size() > kWriteBuffer && !flushBuffer()) return false;
    // Data of at least 64 KiB bypasses the buffer, which is empty by now.
    if (data.size() >= kWriteBuffer) {
        if (!writeAll(fd_.get(), data)) failed_ = true;
        return !failed_;
    }
    try {
        // append can throw on allocation failure; that is recorded as a failed write.
        buffer_.append(data);
    } catch (...) {
        failed_ = true;
    }
    return !failed_;
}

void AtomicFile::discard() {
    // done_ is set first, so the destructor does not discard a second time.
    done_ = true;
    fd_.close();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::commit() {
    // A second commit, or a commit after discard, returns false.
    if (done_ || !valid() || !flushBuffer()) {
        discard();
        return false;
    }
    const bool sync = durability_ == Durability::Synced;
    // Order: mode first (mkstemp creates 0600), then fsync, then close, whose errors can report
    // lost writes, then the rename over the target.
    if (::fchmod(fd_.get(), mode_) != 0 || (sync && ::fsync(fd_.get()) != 0) || !fd_.close() ||
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    done_ = true;
    // done_ is already set, so a failed folder sync does not undo the commit; its result is
    // ignored.
    if (sync) syncFolder(target_);
    return true;
}

bool writeAtomically(const fs::path& path, std::string_view data) {
    AtomicFile file(path);
    // commit runs only when the write succeeded; otherwise the destructor removes the temporary
    // file.
    return file.write(data) && file.commit();
}

bool copyFile(const fs::path& from, const fs::path& to, bool failIfExists, Durability durability) {
    const FileDescriptor in = openForReading(from);
    if (!in.valid()) return false;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return false;
    // This early check only saves a copy; the name can still be taken before placement, and
    // placeWithoutReplacing refuses it then.
    if (failIfExists && files::exists(to)) return false;
    // The copy gets the source's permission bits.
    AtomicFile temp(to, durability, st.st_mode & 07777);
    if (!temp.valid() || !copyContents(in.get(), temp.fd_.get())) return false;
    // When replacing is allowed, commit's plain rename overwrites the target.
    if (!failIfExists) return temp.commit();
    // Put in place without replacing something that appeared meanwhile, and
    // without an unfinished file ever under the target's name (a process
    // killed while the copy is flushed leaves no target, never an empty one).
    const bool sync = durability == Durability::Synced;
    const bool placed = ::fchmod(temp.fd_.get(), temp.mode_) == 0 &&
                        (!sync || ::fsync(temp.fd_.get()) == 0) && temp.fd_.close() &&
                        placeWithoutReplacing(temp.temporary_, to);
    if (!placed) {
        temp.discard();
        return false;
    }
    // The temporary name is already placed, so the destructor must not unlink it.
    temp.done_ = true;
    if (sync) syncFolder(to);
    return true;
}

std::optional<std::string> readPrefix(const fs::path& path, std::size_t maxBytes) {
    const FileDescriptor fd = openForReading(path);
    if (!fd.valid()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return std::nullopt;
    // The buffer holds at most the size fstat reported; data added to the file later is not read,
    // and a file that shrank ends at the short read.
    std::string data(std::min(maxBytes, static_cast<std::size_t>(st.st_size)), '\0');
    std::size_t done = 0;
    while (done < data.size()) {
        const long long n = fd.read(data.data() + done, data.size() - done);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return data;
}

std::optional<std::string> readWhole(const fs::path& path, std::size_t maxBytes) {
    const FileDescriptor fd = openForReading(path);
    if (!fd.valid()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || static_cast<std::size_t>(st.st_size) > maxBytes)
        return std::nullopt;
    // One byte more than the file holds, so that the end is seen without
    // growing (and copying) a large buffer; a file that grew since fstat is
    // read on, the buffer doubling, up to the limit.
    std::string data;
    // Example: a 100-byte file with a limit of 1 MiB gets 101 bytes. The read returns 100, the
    // next read returns 0, and the result is 100 bytes. If all 101 bytes fill, the buffer grows to
    // 4096.
    data.resize(std::min(maxBytes, static_cast<std::size_t>(st.st_size) + 1));
    std::size_t done = 0;
    while (true) {
        if (done == data.size()) {
            if (data.size() >= maxBytes) break;
            data.resize(std::min(maxBytes, std::max<std::size_t>(data.size() * 2, 4096)));
        }
        const long long n = fd.read(data.data() + done, data.size() - done);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return data;
}

bool createNew(const fs::path& path) {
    // O_EXCL fails when anything is at the path, a dangling link included. The mode is 0666 minus
    // the umask.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool removeFile(const fs::path& path, int tries) {
    const bool removed =
        retry::withRetries(tries, [&] { return ::unlink(path.c_str()) == 0 || errno == ENOENT; });
    // Even after failed attempts, the result is true if the path is gone now.
    return removed || !files::exists(path);
}

bool rename(const fs::path& from, const fs::path& to) {
    // An existing target is replaced.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// --- Permissions ----------------------------------------------------------------

bool setNormalAttributes(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // Links are left alone and count as success, since chmod would change their target.
    if (S_ISLNK(st.st_mode)) return true;
    // Adds read and write for the owner and keeps the other bits.
    return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR) == 0;
}

bool setOpenAccess(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Read and write for owner, group and others; a folder also gets the search bit, so its
    // entries can be reached.
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    if (S_ISDIR(st.st_mode)) mode |= S_IXUSR | S_IXGRP | S_IXOTH;
    return ::chmod(path.c_str(), mode) == 0;
}

// --- The running program ----------------------------------------------------------

std::optional<fs::path> executablePath() {
    std::error_code ec;
    // The link /proc/self/exe names the running program's file.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return self;
}

// --- Locks ------------------------------------------------------------------------

FolderLock::FolderLock(const fs::path& folder)
    : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.valid()) return;
    // Blocks until the exclusive lock is granted and retries after signals. Any other error closes
    // the descriptor, so the lock is not held. The lock is advisory: only other flock callers wait
    // for it.
    while (::flock(fd_.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            fd_.close();
            return;
        }
    }
}

}  // namespace platform::files
