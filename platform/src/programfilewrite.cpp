#include "platform/programfilewrite.h"

#include "platform/files.h"
#include "programlockfile.h"

#include <unistd.h>

namespace platform {

ProgramFileWrite::ProgramFileWrite(const std::filesystem::path& file) : file_(file) {
    int fd = programlock::openLockFile(file);
    if (fd < 0) return;
    // The shared editing lock first: refused at once while an editor holds
    // the file, and it keeps an editor out until this write is done.
    if (!programlock::lockByte(fd, programlock::kEditByte, false, false)) {
        ::close(fd);
        state_ = State::LockedForEditing;
        return;
    }
    if (!programlock::lockByte(fd, programlock::kWriteByte, true, true)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    state_ = State::Acquired;
}

ProgramFileWrite::~ProgramFileWrite() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> ProgramFileWrite::read(std::size_t maxBytes) const {
    if (!acquired()) return std::nullopt;
    return files::readWhole(file_, maxBytes);
}

bool ProgramFileWrite::replace(std::string_view data) const {
    if (!acquired()) return false;
    return files::writeAtomically(file_, data);
}

}  // namespace platform
