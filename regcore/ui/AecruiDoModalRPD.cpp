// AecruiDoModalRPD: the progress dialog's exported entry point.

#include "regcore/aecrui.h"

#include "CTL40rulRPDlg.h"
#include "base/CApiGuard.h"

#include <QApplication>
#include <QThread>

#include <system_error>
#include <thread>

namespace {

// Without a widget application on this thread (a command-line caller, or a
// caller on another thread) there is nothing to show: the work still runs on
// a worker thread of its own and its result is returned.
int runWithoutDialog(int intArg, AecruiWorkFunc work, void* ptrArg) {
    int result = 0;
    try {
        std::thread worker([&result, work, intArg, ptrArg] {
            result = CTL40rulRPDlg::CallWork(work, intArg, ptrArg);
        });
        worker.join();
    } catch (const std::system_error&) {
        return 0;
    }
    return result;
}

int doModal(int intArg, const char* title, const char* message, AecruiWorkFunc work, void* ptrArg);

}  // namespace

int AecruiDoModalRPD(int intArg, const char* title, const char* message, AecruiWorkFunc work,
                     void* ptrArg) {
    return regcore::base::guarded(0, [&] { return doModal(intArg, title, message, work, ptrArg); });
}

namespace {

int doModal(int intArg, const char* title, const char* message, AecruiWorkFunc work, void* ptrArg) {
    if (work == nullptr) return 0;

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread())
        return runWithoutDialog(intArg, work, ptrArg);

    CTL40rulRPDlg dialog(title, message, work, intArg, ptrArg, QApplication::activeWindow());
    return dialog.DoModal();
}

}  // namespace
