// The dialogs of CSV exchange and import driven for real (offscreen): the
// file list, the store selector, the range dialog, the message boxes, and
// the help key.

#include "pgmcsv/CPgmcsvImport.h"
#include "pgmcsv/CPgmcsvUi.h"
#include "pgmcsv/ui/CFileListDlg.h"
#include "pgmcsv/ui/PgmcsvDialogs.h"

#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/ui/CRangeDlg.h"
#include "pgmtext/ui/PgmtextImportDialogs.h"
#include "tl40brc/ui/CSelectStore.h"

#include "StoreFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::Sandbox;
namespace fs = std::filesystem;

// Runs `step` on the modal widget once it is shown, then `then` ...
void whenShown(std::function<void(QWidget*)> step) {
    // Polls every 10 ms because the caller goes on into a blocking exec() or call, so the step has
    // to be queued before the dialog exists; the heap timer outlives this function and removes
    // itself once it has fired.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks before the dialog is visible do nothing, so the queued step waits as long as the
        // code under test takes to open it.
        if (modal == nullptr || !modal->isVisible()) return;
        // Stopped before the step runs, because a step that clicks into a nested modal such as a
        // message box spins a new event loop, where a running timer would hand that box to the
        // same step; deleteLater is needed because this runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

// Texts of the message boxes that appear, each closed at once.
struct BoxWatch {
    // A member timer, so watching ends when the watch leaves scope; its ticks also fire inside the
    // event loop of a box's own exec(), which is how a blocking box gets closed and the code that
    // raised it returns.
    QTimer timer;
    QStringList texts;
    QStringList titles;
    BoxWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box == nullptr || !box->isVisible()) continue;
                texts << box->text();
                titles << box->windowTitle();
                // Accepting hides the box, so later ticks skip it and each box is recorded once.
                box->accept();
            }
        });
        timer.start(10);
    }
};

class Dialogs : public pgmtexttest::StoreTest {
protected:
    // Installed after the store fixture is ready; TearDown installs nullptr for both, so no later
    // test finds these dialogs.
    void SetUp() override {
        StoreTest::SetUp();
        PgmcsvInstallDialogs();
        PgmtextInstallImportDialogs();
    }
    void TearDown() override {
        CPgmcsvUi::Install(nullptr);
        CPgmtextImportDialogs::Install(nullptr);
    }
};

TEST_F(Dialogs, FileListOffersTheModelsFilesAndInsistsOnAChoice) {
    CFileListDlg dialog;
    // Mode 1 lists the export files, and kind 0 takes the register model of store 1.
    dialog.m_nMode = 1;
    dialog.m_nStoreNo = 1;
    dialog.m_nKind = 0;
    BoxWatch boxes;
    QStringList rows;
    whenShown([&](QWidget* w) {
        // Column 0 holds the three-digit file number and is hidden; rows read as number|title,
        // such as 011|Clerks.
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("16003"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
        }
        EXPECT_TRUE(list->isColumnHidden(0));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("16001"));
        QTest::mouseClick(ok, Qt::LeftButton);  // nothing selected: a message, still open
        QTest::qWait(100);
        EXPECT_TRUE(w->isVisible());
        // Row 1 is 020, so Return must give file number 20.
        list->setCurrentItem(list->topLevelItem(1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);  // Enter elsewhere acts as OK
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nSelectFileNo, 20);
    EXPECT_EQ(rows, QStringList({"011|Clerks", "020|Departments", "021|Price look-up"}));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0].toStdString(), CPgmcsvUi::LoadText("CRDS_ERR_NOTSELECT"));
    EXPECT_EQ(boxes.titles[0], "CSV operation");
}

TEST_F(Dialogs, RangeDialogLayoutAndChoices) {
    {
        CRangeDlg dialog(1);
        dialog.show();
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("5005")->isEnabled());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("5004")->isChecked());
        auto* ok = dialog.findChild<QPushButton*>("5000");
        auto* cancel = dialog.findChild<QPushButton*>("1035");
        const int centre = dialog.width() / 2;
        // OK spans centre-128 to centre-16 and Cancel spans centre+16 to centre+128, leaving a
        // 32-pixel gap about the centre; both end 16 pixels above the bottom edge.
        EXPECT_EQ(ok->geometry(), QRect(centre - 128, dialog.height() - 48, 112, 32));
        EXPECT_EQ(cancel->geometry(), QRect(centre + 16, dialog.height() - 48, 112, 32));
        EXPECT_NE(ok->styleSheet().indexOf("191,201,255"), -1);
        EXPECT_NE(cancel->styleSheet().indexOf("255,191,191"), -1);
        EXPECT_EQ(dialog.windowTitle(), "Import range");
    }
    CRangeDlg dialog(0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* base = dialog.findChild<QRadioButton*>("5005");
    QTest::mouseClick(base, Qt::LeftButton, {}, QPoint(6, base->height() / 2));
    EXPECT_TRUE(base->isChecked());
    base->setFocus();
    QTest::keyClick(base, Qt::Key_Return);  // Enter on a radio does nothing
    EXPECT_TRUE(dialog.isVisible());
    auto* ok = dialog.findChild<QPushButton*>("5000");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetRange(), 0);
}

TEST_F(Dialogs, StoreSelectorListsTheStoresOfTheModel) {
    QStringList rows;
    whenShown([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("storeList"));
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        list->setCurrentRow(1);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    CSelectStore selector;
    int result = -1, store = 0;
    // Row 1 is the second store, so the store comes back as 2.
    EXPECT_EQ(selector.SelectStore(&result, &store, 301, 1, 1, 0, 1), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(store, 2);
    EXPECT_EQ(rows, QStringList({"001  Harbour Street", "002  Mill Lane"}));
    whenShown([](QWidget* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    EXPECT_EQ(selector.SelectStore(&result, &store, 301, 1, 1, 0, 1), 0);
    EXPECT_EQ(result, 0);
    BoxWatch boxes;  // no store has model 999: the user is told
    EXPECT_EQ(selector.SelectStore(&result, &store, 999, 1, 1, 0, 1), 0);
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(Dialogs, AFailedImportShowsExactlyOneMessageBox) {
    // Read first so the test can show that a failed import leaves the maintenance copy byte for
    // byte as it was.
    const fs::path dst = regMainte(1) / "FILE020P.TXT";
    const std::string before = Sandbox::readFile(dst);
    Sandbox::writeFile(sandbox.root() / "bad.csv", "1,\"1\",\"TOO LONG FOR THE FIELD!\"\r\n");
    BoxWatch boxes;
    CPgmcsvImport job(20, 1, nullptr, 0);
    job.SetSourceFile((sandbox.root() / "bad.csv").string());
    // Giving the range up front keeps the range dialog from asking; the next test leaves it out.
    job.SetRange(1);
    EXPECT_EQ(job.ImportExecute(), 0);
    // Gives the 10 ms watch a few ticks after ImportExecute returns, so a box raised late would
    // still be counted.
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles[0].toStdString(), CPgmcsvUi::LoadText("CRDS_TITLEMSG_DATAREAD"));
    EXPECT_EQ(Sandbox::readFile(dst), before);
}

TEST_F(Dialogs, TheRangeDialogAsksDuringAnImportAndCancelIsSilent) {
    const fs::path dst = regMainte(1) / "FILE020P.TXT";
    const std::string before = Sandbox::readFile(dst);
    // The source holds the destination's own bytes; with no range set, the import asks through the
    // range dialog.
    Sandbox::writeFile(sandbox.root() / "same.csv", before);
    BoxWatch boxes;
    whenShown([](QWidget* w) {
        EXPECT_NE(qobject_cast<CRangeDlg*>(w), nullptr);
        QTest::mouseClick(w->findChild<QPushButton*>("1035"), Qt::LeftButton);
    });
    CPgmcsvImport job(20, 1, nullptr, 0);
    job.SetSourceFile((sandbox.root() / "same.csv").string());
    EXPECT_EQ(job.ImportExecute(), 0);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(fs::exists(dst.string() + ".BAK"));
}

TEST_F(Dialogs, HelpKeyOpensTheManualWithTheDesktopsOpener) {
    const fs::path seen = sandbox.root() / "opened.txt";
    const fs::path opener = sandbox.root() / "opener.sh";
    // The opener script writes its first argument to a file, so the test sees which path the help
    // key asked to open.
    Sandbox::writeFile(opener, "#!/bin/sh\necho \"$1\" > " + seen.string() + "\n");
    // owner_all replaces the permissions with read, write and execute for the owner, which the
    // script needs in order to run.
    fs::permissions(opener, fs::perms::owner_all);
    setenv("ECRTL40_OPENER", opener.c_str(), 1);
    CRangeDlg dialog(0);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The opener runs as its own process, so the test polls up to 100 times 20 ms, about two
    // seconds, for its output.
    for (int i = 0; i < 100 && !fs::exists(seen); ++i) QTest::qWait(20);
    // Unset before the asserts, because a failing ASSERT returns at once and would leave the
    // variable set for later tests.
    unsetenv("ECRTL40_OPENER");
    ASSERT_TRUE(fs::exists(seen));
    EXPECT_NE(Sandbox::readFile(seen).find("manual/index.html"), std::string::npos);
}

}  // namespace
