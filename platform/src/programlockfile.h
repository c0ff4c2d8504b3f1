#pragma once

// The lock file beside a program file and the two byte-range locks on it:
// byte 0 is the editing lock (exclusive for the editor, shared for a writer
// during its write), byte 1 serialises the writers.

#include <filesystem>

#include <sys/types.h>

namespace platform::programlock {

inline constexpr off_t kEditByte = 0;
inline constexpr off_t kWriteByte = 1;

// "<file>.lck" in the file's folder (the folder made canonical so that two
// spellings of one path share a lock file).
[[nodiscard]] std::filesystem::path lockFileFor(const std::filesystem::path& file);

// Opens (creating) the lock file; -1 on failure.
[[nodiscard]] int openLockFile(const std::filesystem::path& file);

// Open-file-description lock of one byte. `exclusive` false takes a shared
// lock; `wait` blocks until it is granted. False when refused or on error.
bool lockByte(int fd, off_t byte, bool exclusive, bool wait);

// True when another open file description holds an exclusive lock on the
// byte (an editor); false when the byte is free or only shared.
[[nodiscard]] bool heldExclusively(int fd, off_t byte);

}  // namespace platform::programlock
