#pragma once

// Retries of file-system steps. A virus scanner or an indexer may hold a file
// for a moment, so a step that fails is tried again after a pause. The pause
// is one process-wide setting shared by every retrying step of the suite (the
// database operations, file deletion); tests shorten it.

#include "platform/platform_export.h"

#include <chrono>
#include <functional>

namespace platform::retry {

inline constexpr std::chrono::milliseconds kDefaultWait{500};

// The pause after a failed try (kDefaultWait unless changed); a negative
// value counts as 0.
PLATFORM_API void setWait(std::chrono::milliseconds wait);
[[nodiscard]] PLATFORM_API std::chrono::milliseconds wait();

// Runs `step` until it returns true, at most `tries` times, pausing wait()
// after each failed try but the last; true when one try succeeded.
PLATFORM_API bool withRetries(int tries, const std::function<bool()>& step);

}  // namespace platform::retry
