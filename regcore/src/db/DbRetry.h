#pragma once

// Retries of the file-system steps of the maintenance operations and the
// store-folder functions: a step is tried up to six times with the shared
// pause of platform/retry.h after each failed try, because a virus scanner or
// an indexer may hold a file for a moment.

#include "platform/retry.h"

#include <functional>

namespace regcore::db {

inline constexpr int kRetryTries = 6;

// Runs `step` until it returns true, at most kRetryTries times; true when one
// try succeeded.
inline bool withRetries(const std::function<bool()>& step) {
    return platform::retry::withRetries(kRetryTries, step);
}

}  // namespace regcore::db
