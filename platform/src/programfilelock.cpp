#include "platform/programfilelock.h"

#include "platform/files.h"
#include "programlockfile.h"

#include <unistd.h>
#include <chrono>
#include <thread>

namespace platform {

namespace {
// A writer holds the shared editing lock only for one read-modify-write, so
// an editor that finds one waits this long before it gives up.
constexpr int kWaitSteps = 200;
constexpr auto kWaitStep = std::chrono::milliseconds(10);
}  // namespace

ProgramFileLock::ProgramFileLock(const std::filesystem::path& file) : file_(file) {
    int fd = programlock::openLockFile(file);
    if (fd < 0) return;
    for (int step = 0; step < kWaitSteps; ++step) {
        if (programlock::lockByte(fd, programlock::kEditByte, true, false)) {
            fd_ = fd;
            return;
        }
        // Another editor holds the lock for as long as it edits: no point in
        // waiting. Writers hold it shared, and only for one write.
        if (programlock::heldExclusively(fd, programlock::kEditByte)) break;
        std::this_thread::sleep_for(kWaitStep);
    }
    heldElsewhere_ = true;
    ::close(fd);
}

ProgramFileLock::~ProgramFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the description releases its locks
}

bool ProgramFileLock::writeWhole(std::string_view data) const {
    if (fd_ < 0) return false;
    return files::writeAtomically(file_, data);
}

}  // namespace platform
