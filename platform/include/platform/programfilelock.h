#pragma once

// The editing lock of one program file, shared by the whole suite.
//
// While an editor holds a ProgramFileLock on a program file, every other
// writer of the suite (program items, whole-file writers, import, the
// settings programs) is refused: they take a ProgramFileWrite, which fails
// with LockedForEditing. The lock is an open-file-description lock on a lock
// file beside the program file ("<name>.lck"), so it is advisory, holds
// between processes and between two objects of one process, and dies with
// the process. The lock file itself is never removed (removing it would race
// with a process about to lock it).

#include "platform/platform_export.h"

#include <filesystem>
#include <string_view>

namespace platform {

class PLATFORM_API ProgramFileLock {
public:
    // Takes the editing lock of `file`. Waits a short while for writers that
    // are in the middle of a write; fails when another editor holds the lock
    // or the lock file cannot be made.
    explicit ProgramFileLock(const std::filesystem::path& file);
    ~ProgramFileLock();
    ProgramFileLock(const ProgramFileLock&) = delete;
    ProgramFileLock& operator=(const ProgramFileLock&) = delete;

    [[nodiscard]] bool locked() const { return fd_ >= 0; }
    // True when the lock was refused because another editor holds it (not
    // because the lock file could not be made).
    [[nodiscard]] bool heldElsewhere() const { return heldElsewhere_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // The holder's own save: replaces the program file atomically with
    // `data`. False when the lock is not held or the write fails (the file is
    // then unchanged).
    bool writeWhole(std::string_view data) const;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace platform
