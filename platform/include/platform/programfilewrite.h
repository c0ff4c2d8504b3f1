#pragma once

// One read-modify-write of a program file by a writer that does not hold the
// editing lock (see programfilelock.h).
//
// The constructor refuses at once when the file is open for editing
// (LockedForEditing), and otherwise waits until no other writer is inside its
// read-modify-write, so that two writers changing different values of one
// file lose neither change. Hold the object from reading the file until the
// new contents are in place.

#include "platform/platform_export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PLATFORM_API ProgramFileWrite {
public:
    enum class State { Acquired, LockedForEditing, Failed };

    explicit ProgramFileWrite(const std::filesystem::path& file);
    ~ProgramFileWrite();
    ProgramFileWrite(const ProgramFileWrite&) = delete;
    ProgramFileWrite& operator=(const ProgramFileWrite&) = delete;

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool acquired() const { return state_ == State::Acquired; }

    // The program file's current bytes (nothing when not acquired, missing,
    // unreadable or larger than `maxBytes`).
    [[nodiscard]] std::optional<std::string> read(std::size_t maxBytes) const;

    // Replaces the program file atomically. False when not acquired or the
    // write fails; the file is then unchanged.
    bool replace(std::string_view data) const;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Failed;
};

}  // namespace platform
