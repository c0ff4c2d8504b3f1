#pragma once

// Retries of the file-system steps of the maintenance operations and the
// store-folder functions: a step is tried up to six times with a pause after
// each failed try, because a virus scanner or an indexer may hold a file for
// a moment.

#include "regcore/regcore_export.h"

#include <chrono>
#include <functional>

namespace regcore::db {

inline constexpr int kRetryTries = 6;
inline constexpr std::chrono::milliseconds kDefaultRetryWait{500};

// The pause after a failed try (500 ms unless changed). Tests shorten it.
REGCORE_API void setRetryWait(std::chrono::milliseconds wait);
[[nodiscard]] std::chrono::milliseconds retryWait();

// Runs `step` until it returns true, at most kRetryTries times; true when one
// try succeeded.
bool withRetries(const std::function<bool()>& step);

}  // namespace regcore::db
