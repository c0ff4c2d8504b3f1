// The progress dialog, driven for real on the offscreen platform: it shows
// while the work runs on another thread, the animation plays, the user cannot
// close it, and it closes itself with the work's result.

#include "regcore/aecrui.h"

#include "CTL40rulRPDlg.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What the work function saw.
struct WorkProbe {
    // How long the work sleeps, so the dialog's timers can fire while it still runs.
    std::chrono::milliseconds duration{0};
    int result = 0;
    bool throws = false;
    // Atomic because the worker thread writes them while the GUI thread may read them.
    std::atomic<int> calls{0};
    std::atomic<int> intArg{0};
    // The id of the thread that ran the work, compared afterwards with the test's own thread.
    std::thread::id thread;
};

// Takes the int argument and the opaque pointer that AecruiDoModalRPD passes on; here the pointer
// is a WorkProbe.
int probeWork(int intArg, void* arg) {
    auto* probe = static_cast<WorkProbe*>(arg);
    probe->thread = std::this_thread::get_id();
    probe->intArg = intArg;
    std::this_thread::sleep_for(probe->duration);
    // Counted after the sleep, so calls is 1 at the end only if the work ran to completion. The
    // throw comes after the count, so throwing work is still counted.
    ++probe->calls;
    if (probe->throws) throw std::runtime_error("work failed");
    return probe->result;
}

// Counts how often a progress dialog is shown anywhere in the application.
class ShowCounter : public QObject {
public:
    // Installed on the application, so it sees Show events for every object. The destructor
    // removes it when the counter goes out of scope.
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<CTL40rulRPDlg*>(watched) != nullptr)
            ++shown;
        // Returning false lets every event go on to its target.
        return false;
    }
};

// Returns null when no modal widget is active or when the active one is not a progress dialog.
CTL40rulRPDlg* activeProgressDialog() {
    return qobject_cast<CTL40rulRPDlg*>(QApplication::activeModalWidget());
}

// What the test saw while the modal dialog was running.
struct Observed {
    bool found = false;
    bool visible = false;
    // Starts true, so a dialog that was never inspected cannot pass the no-close-button check.
    bool hasCloseButton = true;
    QString title;
    QString message;
    QSize frameSize;
    int frameCount = 0;
    bool movieRunning = false;
    int frameChanges = 0;
    bool workingBeforeClose = false;
    bool visibleAfterCloseAttempts = false;
};

// The parameter is the result the work returns; the call must hand it back unchanged.
class ProgressDialogTest : public ::testing::TestWithParam<int> {
protected:
    testsupport::Sandbox sandbox;
};

using ProgressDialog = testsupport::SandboxTest;

TEST_P(ProgressDialogTest, RunsTheWorkBehindADialogThatOnlyClosesItself) {
    WorkProbe probe;
    probe.duration = 2000ms;
    probe.result = GetParam();
    ShowCounter counter;
    Observed seen;
    QPointer<QMovie> movie;

    // These timers fire inside the modal loop that AecruiDoModalRPD runs. With 2000 ms of work,
    // the dialog is up at 300 ms.
    QTimer::singleShot(300, [&] {
        CTL40rulRPDlg* dialog = activeProgressDialog();
        if (dialog == nullptr) return;
        seen.found = true;
        seen.visible = dialog->isVisible();
        seen.hasCloseButton = dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        seen.title = dialog->windowTitle();
        if (auto* text = dialog->findChild<QLabel*>("message")) {
            seen.message = text->text();
            EXPECT_EQ(text->property("ctrlId").toInt(), 2011);
        }
        if (auto* animation = dialog->findChild<QLabel*>("animation")) {
            EXPECT_EQ(animation->property("ctrlId").toInt(), 2000);
            movie = animation->movie();
        }
        if (movie) {
            seen.frameSize = movie->frameRect().size();
            seen.frameCount = movie->frameCount();
            // Frame changes are counted from 300 ms until the call returns.
            QObject::connect(movie, &QMovie::frameChanged, [&] { ++seen.frameChanges; });
        }
    });
    // At 900 ms the work is still running. Escape, close() and reject() are all tried, and none of
    // them may end the dialog.
    QTimer::singleShot(900, [&] {
        CTL40rulRPDlg* dialog = activeProgressDialog();
        if (dialog == nullptr) return;
        seen.workingBeforeClose = dialog->IsWorking();
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        dialog->reject();
    });
    // At 1300 ms the dialog must still be shown and its animation still running.
    QTimer::singleShot(1300, [&] {
        CTL40rulRPDlg* dialog = activeProgressDialog();
        seen.visibleAfterCloseAttempts = dialog != nullptr && dialog->isVisible();
        seen.movieRunning = movie && movie->state() == QMovie::Running;
    });

    // "\xe9" is a single byte; the check below expects it to reach the label as U+00E9.
    const int result =
        AecruiDoModalRPD(42, "Database", "Backing up the caf\xe9 data", probeWork, &probe);

    EXPECT_EQ(result, GetParam());
    EXPECT_EQ(probe.calls, 1) << "the dialog ended before the work did";
    EXPECT_EQ(probe.intArg, 42);
    EXPECT_NE(probe.thread, std::this_thread::get_id()) << "the work ran on the GUI thread";
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ASSERT_TRUE(seen.found) << "no modal progress dialog while the work ran";
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.hasCloseButton);
    EXPECT_EQ(seen.title, QStringLiteral("Database"));
    EXPECT_EQ(seen.message, QString::fromUtf8("Backing up the caf\u00e9 data"));
    EXPECT_EQ(seen.frameSize, QSize(72, 24));
    EXPECT_EQ(seen.frameCount, 12);
    EXPECT_TRUE(seen.workingBeforeClose);
    EXPECT_TRUE(seen.visibleAfterCloseAttempts) << "Escape or close() ended the dialog";
    EXPECT_TRUE(seen.movieRunning);
    // At least 4 frames must change between 300 ms and the end of the 2000 ms of work.
    EXPECT_GE(seen.frameChanges, 4) << "the animation did not play while the work ran";
    // A QPointer clears itself when its object is destroyed, so null here means the movie did not
    // outlive the call.
    EXPECT_FALSE(movie) << "the dialog outlived the call";
}

// Runs the test twice: once with 0 and once with 7, a value that is neither 0 nor 1, to show the
// result is passed through as is.
INSTANTIATE_TEST_SUITE_P(Results, ProgressDialogTest, ::testing::Values(0, 7));

TEST_F(ProgressDialog, NullWorkShowsNothingAndReturnsZero) {
    ShowCounter counter;
    // Null work returns 0 at once.
    EXPECT_EQ(AecruiDoModalRPD(1, "Title", "Message", nullptr, nullptr), 0);
    // Flushes any show event still queued before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(counter.shown, 0);
}

TEST_F(ProgressDialog, WorkThatEndsAtOnceStillClosesTheDialog) {
    // With no sleep the work may end before the dialog's loop starts; the dialog must still show
    // once and close. Null title and message are accepted.
    for (int result : {0, 5}) {
        WorkProbe probe;
        probe.result = result;
        ShowCounter counter;
        EXPECT_EQ(AecruiDoModalRPD(0, nullptr, nullptr, probeWork, &probe), result);
        EXPECT_EQ(probe.calls, 1);
        EXPECT_EQ(counter.shown, 1);
    }
}

TEST_F(ProgressDialog, WorkThatThrowsCountsAsFailure) {
    WorkProbe probe;
    probe.result = 1;
    probe.throws = true;
    // The exception stays on the worker thread and turns the result into 0 rather than the 1 the
    // probe would return.
    EXPECT_EQ(AecruiDoModalRPD(0, "Title", "Message", probeWork, &probe), 0);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(ProgressDialog, CallFromAnotherThreadRunsTheWorkWithoutADialog) {
    WorkProbe probe;
    probe.result = 9;
    ShowCounter counter;
    int result = -1;
    // Called off the GUI thread, so no dialog is shown. The work runs directly and its result, 9,
    // comes back.
    std::thread caller(
        [&] { result = AecruiDoModalRPD(3, "Title", "Message", probeWork, &probe); });
    caller.join();
    QApplication::processEvents();
    EXPECT_EQ(result, 9);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(counter.shown, 0);
}

// A dialog whose worker thread cannot be started.
class NoThreadDialog : public CTL40rulRPDlg {
public:
    using CTL40rulRPDlg::CTL40rulRPDlg;

protected:
    // Failing here makes DoModal take its path for a worker that could not start.
    bool StartWorker() override { return false; }
};

TEST_F(ProgressDialog, WorkerThatCannotStartIsReportedAndReturnsZero) {
    WorkProbe probe;
    probe.result = 1;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool dialogStillOpen = false;

    // Answers the message box as soon as it appears.
    QTimer poll;
    // The warning box is modal and blocks DoModal, so the poll has to answer it from inside the
    // box's own loop.
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        caption = box->windowTitle();
        icon = box->icon();
        // Confirms the box's parent is the progress dialog and that it is still visible, so the
        // warning appears over the open dialog.
        dialogStillOpen = qobject_cast<CTL40rulRPDlg*>(box->parentWidget()) != nullptr &&
                          box->parentWidget()->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();

    NoThreadDialog dialog("Database", "Restoring", probeWork, 0, &probe);
    // Returns 0 without ever calling the work, and the dialog is hidden afterwards.
    EXPECT_EQ(dialog.DoModal(), 0);
    poll.stop();

    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(caption, QStringLiteral("Database"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(dialogStillOpen);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace

// Regression: the dialog's inner size was centred but its frame placed
// there, so the dialog sat off the middle by its frame.
TEST_F(ProgressDialog, OpensCentredOnTheDesktop) {
    QWidget owner;
    // The owner is small and near the top-left, so a dialog centred on its owner would land far
    // from the desktop centre.
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    WorkProbe probe;
    probe.duration = 600ms;
    QPoint centre;
    QPoint desktopCentre;
    QTimer::singleShot(300, [&] {
        if (CTL40rulRPDlg* dialog = activeProgressDialog()) {
            // frameGeometry includes the window frame, so its centre marks where the whole dialog
            // sits.
            centre = dialog->frameGeometry().center();
            desktopCentre = dialog->screen()->availableGeometry().center();
        }
    });
    EXPECT_EQ(AecruiDoModalRPD(0, "Title", "Message", probeWork, &probe), 0);
    ASSERT_FALSE(desktopCentre.isNull()) << "no progress dialog was seen";
    // A Manhattan distance of at most 2 pixels allows for rounding when odd sizes are halved.
    EXPECT_LE((centre - desktopCentre).manhattanLength(), 2)
        << "dialog centre " << centre.x() << "," << centre.y() << " desktop centre "
        << desktopCentre.x() << "," << desktopCentre.y();
}
