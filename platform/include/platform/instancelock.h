#pragma once

// A named lock held by one process at a time (in place of a named mutex):
// a lock file in the user's runtime folder held with flock, released by the
// system when the process ends.

#include "platform/files.h"
#include "platform/platform_export.h"

#include <string>

namespace platform {

class PLATFORM_API InstanceLock {
public:
    explicit InstanceLock(const std::string& name);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock of that name, or when the
    // lock file cannot be made.
    [[nodiscard]] bool acquired() const { return fd_.valid(); }
    // True when the lock was not acquired because another holder has it.
    [[nodiscard]] bool heldElsewhere() const { return heldElsewhere_; }

private:
    files::FileDescriptor fd_;  // closing releases the lock
    bool heldElsewhere_ = false;
};

}  // namespace platform
