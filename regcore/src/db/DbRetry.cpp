#include "db/DbRetry.h"

#include <atomic>
#include <thread>

namespace regcore::db {

namespace {

std::atomic<long long> g_waitMs{kDefaultRetryWait.count()};

}  // namespace

void setRetryWait(std::chrono::milliseconds wait) {
    g_waitMs.store(wait.count() < 0 ? 0 : wait.count());
}

std::chrono::milliseconds retryWait() {
    return std::chrono::milliseconds(g_waitMs.load());
}

bool withRetries(const std::function<bool()>& step) {
    for (int attempt = 1; attempt <= kRetryTries; ++attempt) {
        if (step()) return true;
        // No pause after the last try: the caller gives up at once.
        if (attempt < kRetryTries) std::this_thread::sleep_for(retryWait());
    }
    return false;
}

}  // namespace regcore::db
