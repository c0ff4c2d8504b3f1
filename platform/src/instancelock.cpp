/*
 * Takes an exclusive, non-blocking flock on a lock file named after the name in the runtime
 * folder. When the lock succeeds the descriptor is kept in fd_; heldElsewhere_ is set only when
 * the lock would block, and other failures leave both unset.
 */
#include "platform/instancelock.h"

#include "platform/paths.h"
#include "platform/shellfolders.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace platform {

InstanceLock::InstanceLock(const std::string& name) {
    auto folder = runtimeFolder();
    if (!folder) return;
    std::string file;
    for (char c : name) file += paths::isSeparator(c) ? '_' : c;
    const std::filesystem::path path = *folder / ("ecrtl40-" + file + ".lock");
    files::FileDescriptor fd(::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600));
    if (!fd.valid()) return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
        fd_ = std::move(fd);
    } else {
        heldElsewhere_ = errno == EWOULDBLOCK;
    }
}

}  // namespace platform
