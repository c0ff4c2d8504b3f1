// The library's warnings as real message boxes (offscreen).

#include "pgmtext/CPgmtextMessageSink.h"
#include "pgmtext/CPgmtextPgmFile.h"
#include "pgmtext/ui/PgmtextMessageBoxes.h"

#include "../StoreFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using pgmtexttest::StoreTest;
using testsupport::Sandbox;

// What the watcher saw of the last visible message box, and how many it closed.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

// Closes every warning box that appears and remembers the last one.
void watchBoxes(QTimer& timer, Seen& seen) {
    // The modal exec() inside the sink runs its own event loop, so this timer still fires while
    // DiffPgmFile waits; accepting the box lets the call return, and without it the test would
    // block.
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            ++seen.count;
            box->accept();
        }
    });
    // Polls every 20 ms.
    timer.start(20);
}

class MessageBoxes : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The real message-box sink replaces any earlier sink after the sample store is set up.
        PgmtextInstallMessageBoxes();
    }
    // Uninstalls the sink so later tests in the process do not open boxes through it.
    void TearDown() override { CPgmtextMessageSink::Install(nullptr); }
};

TEST_F(MessageBoxes, DifferentFirstLinesShowAWarningWithTheCaption) {
    Seen seen;
    QTimer timer;
    watchBoxes(timer, seen);
    Sandbox::writeFile(sandbox.root() / "a", "\"C\",\"Clerks\"\r\n");
    Sandbox::writeFile(sandbox.root() / "b", "\"C\",\"Taxes\"\r\n");
    EXPECT_EQ(CPgmtextPgmFile(1).DiffPgmFile(11, (sandbox.root() / "a").c_str(),
                                             (sandbox.root() / "b").c_str(), "Import"),
              1);
    EXPECT_EQ(seen.count, 1);
    // The title is the bare caption, without the "Import: " prefix that the recording sink adds.
    EXPECT_EQ(seen.title, "Import");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.text.toStdString(), CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA_TYPE"));
}

TEST_F(MessageBoxes, ALargerDataFileShowsTheSizeWarning) {
    Seen seen;
    QTimer timer;
    watchBoxes(timer, seen);
    Sandbox::writeFile(sandbox.root() / "a", "00001,\"A\"\r\n");
    Sandbox::writeFile(sandbox.root() / "b", "00001,\"A\"\r\n00002,\"B\"\r\n");
    EXPECT_EQ(CPgmtextPgmFile(1).DiffPgmFile(40, (sandbox.root() / "a").c_str(),
                                             (sandbox.root() / "b").c_str(), "Import"),
              0);
    // Even a refused replacement shows exactly one box.
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.text.toStdString(), CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA"));
}

}  // namespace
