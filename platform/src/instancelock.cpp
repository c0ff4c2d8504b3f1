#include "platform/instancelock.h"

#include "platform/paths.h"
#include "platform/shellfolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::InstanceLock(const std::string& name) {
    auto folder = runtimeFolder();
    if (!folder) return;
    std::string file;
    for (char c : name) file += paths::isSeparator(c) ? '_' : c;
    const std::filesystem::path path = *folder / ("ecrtl40-" + file + ".lock");
    fd_ = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
