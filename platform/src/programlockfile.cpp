/*
 * Names the lock file beside a program file and takes or tests one-byte locks on it. The locks are
 * open-file-description locks, owned by the descriptor rather than the process, so closing the
 * descriptor releases them.
 */
#include "programlockfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace fs = std::filesystem;

namespace platform::programlock {

fs::path lockFileFor(const fs::path& file) {
    std::error_code ec;
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    fs::path canonical = fs::weakly_canonical(folder, ec);
    if (ec) canonical = folder;
    return canonical / (file.filename().string() + ".lck");
}

int openLockFile(const fs::path& file) {
    if (file.filename().empty()) return -1;
    const fs::path lock = lockFileFor(file);
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The mode given to open is reduced by the umask, so fchmod sets 0666 explicitly.
    if (fd >= 0) ::fchmod(fd, 0666);  // every user of the suite locks the same file
    return fd;
}

bool lockByte(int fd, off_t byte, bool exclusive, bool wait) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool heldExclusively(int fd, off_t byte) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    // The probe asks for a write lock, so a shared holder reports F_RDLCK and a free byte F_UNLCK;
    // only F_WRLCK counts.
    return fl.l_type == F_WRLCK;
}

}  // namespace platform::programlock
