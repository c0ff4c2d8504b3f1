#include "regcore/ProgressRunner.h"

#include <atomic>

namespace regcore {

namespace {

// Runs the job on the calling thread, without a window.
class DirectRunner final : public ProgressRunner {
public:
    int Run(int intArg, const char*, const char*, Work work, void* ptrArg) override {
        if (work == nullptr) return 0;
        try {
            return work(intArg, ptrArg);
        } catch (...) {
            return 0;
        }
    }
};

// Never destroyed: a job may still be started while the process ends.
ProgressRunner& directRunner() {
    static DirectRunner* const runner = new DirectRunner;
    return *runner;
}

// Constant-initialised, so that a runner installed while another library of
// the process is being loaded finds it ready.
constinit std::atomic<ProgressRunner*> g_installed{nullptr};

}  // namespace

ProgressRunner::~ProgressRunner() = default;

ProgressRunner& progressRunner() {
    ProgressRunner* installed = g_installed.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : directRunner();
}

ProgressRunner* installProgressRunner(ProgressRunner* runner) {
    return g_installed.exchange(runner, std::memory_order_acq_rel);
}

}  // namespace regcore
