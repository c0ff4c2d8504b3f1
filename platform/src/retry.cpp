/*
 * Keeps one process-wide pause, clamped at zero, and runs a step up to tries times with that pause
 * between failed tries, so n tries wait at most n - 1 times.
 */
#include "platform/retry.h"

#include <atomic>
#include <thread>

namespace platform::retry {

namespace {

std::atomic<long long> g_waitMs{kDefaultWait.count()};

}  // namespace

void setWait(std::chrono::milliseconds wait) {
    g_waitMs.store(wait.count() < 0 ? 0 : wait.count());
}

std::chrono::milliseconds wait() {
    return std::chrono::milliseconds(g_waitMs.load());
}

bool withRetries(int tries, const std::function<bool()>& step) {
    for (int attempt = 1; attempt <= tries; ++attempt) {
        if (step()) return true;
        if (attempt < tries) std::this_thread::sleep_for(wait());
    }
    return false;
}

}  // namespace platform::retry
