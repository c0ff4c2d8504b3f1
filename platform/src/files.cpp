#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace platform::files {

namespace fs = std::filesystem;

namespace {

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

// A temporary file beside `target`, removed again unless committed.
class SiblingTemp {
public:
    explicit SiblingTemp(const fs::path& target) {
        fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::string name = ".";
        name += target.filename().string();
        name += ".XXXXXX";
        std::string pattern = (folder / name).string();
        fd_ = ::mkstemp(pattern.data());
        if (fd_ >= 0) path_ = pattern;
    }
    ~SiblingTemp() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
    }
    SiblingTemp(const SiblingTemp&) = delete;
    SiblingTemp& operator=(const SiblingTemp&) = delete;

    [[nodiscard]] int fd() const { return fd_; }

    // Flush, give it `mode` and rename it over `target`.
    bool commit(const fs::path& target, mode_t mode, Durability durability = Durability::Synced) {
        if (fd_ < 0) return false;
        const bool sync = durability == Durability::Synced;
        if (::fchmod(fd_, mode) != 0 || (sync && ::fsync(fd_) != 0)) return false;
        if (::close(fd_) != 0) {
            fd_ = -1;
            return false;
        }
        fd_ = -1;
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        committed_ = true;
        if (sync) syncFolder(target);
        return true;
    }

private:
    static void syncFolder(const fs::path& target) {
        fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }

    int fd_ = -1;
    std::string path_;
    bool committed_ = false;
};

// The mode a replaced file keeps, or the default of a new file.
mode_t modeFor(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

}  // namespace

bool createNew(const fs::path& path) {
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Copies the rest of `in` to `out`, in the kernel where the file systems allow.
static bool copyContents(int in, int out) {
    bool kernelCopy = true;
    char buffer[1 << 16];
    while (true) {
        if (kernelCopy) {
            ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return true;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            kernelCopy = false;
        }
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
    }
}

bool copyFile(const fs::path& from, const fs::path& to, bool failIfExists, Durability durability) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    if (failIfExists && files::exists(to)) {
        ::close(in);
        return false;
    }
    SiblingTemp temp(to);
    const bool ok = temp.fd() >= 0 && copyContents(in, temp.fd());
    ::close(in);
    if (!ok) return false;
    if (failIfExists) {
        // Claim the name without replacing something that appeared meanwhile.
        if (!createNew(to)) return false;
        if (temp.commit(to, st.st_mode & 07777, durability)) return true;
        ::unlink(to.c_str());
        return false;
    }
    return temp.commit(to, st.st_mode & 07777, durability);
}

bool writeAtomically(const fs::path& path, std::string_view data) {
    const mode_t mode = modeFor(path);
    SiblingTemp temp(path);
    if (temp.fd() < 0 || !writeAll(temp.fd(), data)) return false;
    return temp.commit(path, mode);
}

std::optional<std::string> readPrefix(const fs::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data(std::min(maxBytes, static_cast<std::size_t>(st.st_size)), '\0');
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

std::optional<std::string> readWhole(const fs::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (true) {
        if (done == data.size()) {
            // The file may have grown since fstat; read on up to the limit.
            if (data.size() >= maxBytes) break;
            data.resize(std::min(maxBytes, data.size() + 4096));
        }
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

bool setNormalAttributes(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR) == 0;
}

bool setOpenAccess(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    if (S_ISDIR(st.st_mode)) mode |= S_IXUSR | S_IXGRP | S_IXOTH;
    return ::chmod(path.c_str(), mode) == 0;
}

bool exists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isDirectory(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<fs::path> executablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return self;
}

FolderLock::FolderLock(const fs::path& folder) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform::files
