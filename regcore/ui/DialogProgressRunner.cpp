// The progress runner of the Qt part: the database jobs run under the
// progress dialog. Installed while the library is loaded.

#include "regcore/ProgressRunner.h"
#include "regcore/aecrui.h"

namespace {

class DialogProgressRunner final : public regcore::ProgressRunner {
public:
    // AecruiDoModalRPD shows the dialog when the calling thread runs the
    // QApplication, and runs the job without a window otherwise.
    int Run(int intArg, const char* title, const char* message, Work work, void* ptrArg) override {
        return AecruiDoModalRPD(intArg, title, message, work, ptrArg);
    }
};

class Installation {
public:
    Installation() { previous_ = regcore::installProgressRunner(&runner_); }
    ~Installation() { (void)regcore::installProgressRunner(previous_); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    DialogProgressRunner runner_;
    regcore::ProgressRunner* previous_ = nullptr;
};

const Installation g_installation;

}  // namespace
