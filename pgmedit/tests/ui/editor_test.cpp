// The editor started as a user starts it: on a program file of the sample
// store laid out in the test's own sandbox, driving the real frame and view.

#include "EditorTestSupport.h"
#include "ui/CCaret.h"
#include "ui/CFieldWnd.h"
#include "ui/CMainFrame.h"
#include "ui/CPgmeditApp.h"
#include "ui/CPgmeditView.h"
#include "ui/CRecWnd.h"
#include "ui/CTxtWnd.h"
#include "ui/EditorFont.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditorContext.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using pgmedit::testing::answeringMessages;

namespace fs = std::filesystem;
using testsupport::Sandbox;

class EditorTest : public pgmedit::testing::SampleInstallationTest {
protected:
    void TearDown() override { app.reset(); }

    int start(std::vector<std::string> args) {
        app = std::make_unique<CPgmeditApp>(std::move(args));
        return app->InitInstance();
    }
    // Passes the full path of a file in the sample installation's mainte() folder as the only
    // argument, as when a user opens that file.
    int startOn(const std::string& file) { return start({(mainte() / file).string()}); }
    // Valid only after a start that returned 1, since View() and its grid exist only then.
    CTxtWnd& grid() { return *app->View()->Grid(); }
    // Closes the frame as the user would, then runs pending events so the close handling has
    // finished before the test checks the stored results.
    void closeFrame() {
        app->MainFrame()->close();
        QApplication::processEvents();
    }

    // Held in a unique_ptr so a test can reset it and start a new app, and so see what the first
    // one left behind.
    std::unique_ptr<CPgmeditApp> app;
};

TEST_F(EditorTest, OpensTheDepartmentFileWithItsCaptionHeaderAndRecordNumbers) {
    // A return of 1 means the frame was built and shown. A return of 0 means the start ended.
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(frame && frame->isVisible());
    // The caption is the editor name, a run of blanks, then the file name. After a save only the
    // name is left.
    EXPECT_TRUE(frame->windowTitle().startsWith("Auto PGM editor     "));
    EXPECT_TRUE(frame->windowTitle().endsWith("   FILE020P.TXT"));
    // Only opening a file must not mark the document modified.
    EXPECT_FALSE(app->Document()->IsModified());

    const auto& header = app->View()->Header()->Buttons();
    ASSERT_EQ(header.size(), 7u);
    // Fields come in column order: the not editable department number first.
    EXPECT_EQ(header[0]->text(), "Dep ");
    EXPECT_EQ(header[0]->property("ctrlId").toInt(), 500);
    // Record numbers are one-based and five digits wide, so record 0 shows "00001".
    EXPECT_EQ(app->View()->RecordColumn()->Buttons().front()->text(), "00001");
    // The title number is the same three digits as in FILE020P.TXT.
    EXPECT_EQ(app->View()->TitleNumber(), "020");
    EXPECT_FALSE(app->View()->TitleText().isEmpty());
}

TEST_F(EditorTest, RecordNumbersFollowScrolling) {
    ASSERT_EQ(startOn("FILE021P.TXT"), 1);
    // Scroll bar values count records. Scrolling to 10 makes vScroll 10, and the first visible
    // record label reads "00011" (10 + 1).
    grid().verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid().Layout().vScroll(), 10);
    EXPECT_EQ(app->View()->RecordColumn()->Buttons().front()->text(), "00011");
    grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum());
    // At the maximum, the first visible record plus the rows that fit equals the record count. For
    // example, 60 records with 12 rows that fit give a top of 48, so no blank rows show under the
    // last record.
    const int last =
        grid().Layout().vScroll() + grid().viewport()->height() / grid().Layout().rowHeight();
    EXPECT_EQ(last, app->Document()->GetRecordCount());
}

TEST_F(EditorTest, AFileWhoseRecordsAllFitHasNoVerticalScrolling) {
    ASSERT_EQ(startOn("FILE012P.TXT"), 1);
    // Large enough for every record of this file to fit.
    app->MainFrame()->resize(1400, 1000);
    QApplication::processEvents();
    const int rows = app->Document()->GetRecordCount();
    // The viewport shrinks to exactly the rows it holds, with no part row at the bottom.
    EXPECT_EQ(grid().viewport()->height(), rows * grid().Layout().rowHeight());
    EXPECT_EQ(grid().Layout().vMax(), 0);
    EXPECT_EQ(grid().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(EditorTest, ZoomAndPlacementAreRestoredAtTheNextStart) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const int normalRow = grid().Layout().rowHeight();
    // Triggering this action flips the zoom state, as the loop in
    // ZoomKeepsTheOpenEditorOnItsCellWithItsSelection shows.
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    EXPECT_TRUE(app->View()->IsZoomed());
    EXPECT_GT(grid().Layout().rowHeight(), normalRow);
    app->MainFrame()->setGeometry(40, 50, 900, 700);
    closeFrame();
    // Destroying the app before the second start means the zoom and the 900 by 700 geometry can
    // only come from what was stored at close.
    app.reset();

    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    EXPECT_TRUE(app->View()->IsZoomed());
    // The stored placement keeps left and right edges. Their difference is the width that was set.
    EXPECT_EQ(app->Context().placement.right - app->Context().placement.left, 900);
    EXPECT_EQ(app->MainFrame()->geometry().size(), QSize(900, 700));
}

TEST_F(EditorTest, SaveWritesTheFileAndResetsTheCaption) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const std::string before = Sandbox::readFile(mainte() / "FILE020P.TXT");
    std::string text = "SPECIAL";
    // The arguments are record 0 and field 1, the name field that is 16 wide.
    app->Document()->SetFieldText(0, 1, text);
    QAction* save = app->MainFrame()->Action(CMainFrame::kCmdSave);
    // Save becomes enabled as soon as the document is modified.
    EXPECT_TRUE(save->isEnabled());
    // The Ctrl+S shortcut only reaches the frame while its window is active.
    app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
    QTest::keyClick(app->View()->Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(app->Document()->IsModified());
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Auto PGM editor");
    const std::string after = Sandbox::readFile(mainte() / "FILE020P.TXT");
    // Records are written at fixed widths, so the file size stays the same. "SPECIAL" (7
    // characters) is padded with 9 blanks to the field width of 16.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after.find("\"SPECIAL         \""), std::string::npos);
}

TEST_F(EditorTest, UnchangedFileIsNeverWritten) {
    const auto path = mainte() / "FILE020P.TXT";
    // The write time is taken before the start, so any write made while opening or closing would
    // show up in the comparison.
    const auto stamp = fs::last_write_time(path);
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    closeFrame();
    EXPECT_EQ(fs::last_write_time(path), stamp);
}

// One start that must end without a frame. args builds the command line from the mainte folder,
// store is the CURRENTSTORE value to set (null leaves it as it is), and why is the reason GetStart
// must report.
struct SilentEnd {
    const char* name;
    std::function<std::vector<std::string>(const fs::path&)> args;
    const char* store;
    CPgmeditApp::Start why;
};

TEST_F(EditorTest, StartEndsSilentlyWithoutAUsableFileOrStore) {
    const std::vector<SilentEnd> cases = {
        {"NoPath", [](const fs::path&) { return std::vector<std::string>{}; }, nullptr,
         CPgmeditApp::Start::NoPath},
        {"MissingFile",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE099P.TXT").string()}; },
         nullptr, CPgmeditApp::Start::NoFile},
        {"DataFile",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE040P.DAT").string()}; },
         nullptr, CPgmeditApp::Start::DataFile},
        {"Folder", [](const fs::path& m) { return std::vector<std::string>{m.string()}; }, nullptr,
         CPgmeditApp::Start::Folder},
        {"Store999",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE020P.TXT").string()}; },
         "999", CPgmeditApp::Start::NoActiveStore},
        {"Store0",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE020P.TXT").string()}; },
         "0", CPgmeditApp::Start::NoActiveStore},
    };
    // The cases that change no store come first. A store value that has been set stays in the
    // sandbox for every later case in the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) sandbox.setUserValue("CURRENTSTORE", c.store);
        // answeringMessages collects the texts of the message boxes shown while the start runs.
        // None may appear.
        QStringList shown = answeringMessages([&] { EXPECT_EQ(start(c.args(mainte())), 0); });
        EXPECT_TRUE(shown.isEmpty());
        // The app object exists, but no frame was made.
        EXPECT_EQ(app->MainFrame(), nullptr);
        EXPECT_EQ(app->GetStart(), c.why);
    }
}

TEST_F(EditorTest, MissingModelIniOfTheStoreIsReported) {
    // In user mode 1 a missing store copy is rebuilt from the default; in
    // mode 0 it stays missing.
    sandbox.setUserMode(0);
    // Removes the store's own copy of the model INI. In user mode 0 it is not rebuilt, so the
    // start must fail and say so.
    fs::remove(sandbox.appDataRoot() / "DATABASE" / "S001" / "M001" / "TR301.INI");
    int result = -1;
    const QStringList shown = answeringMessages([&] { result = startOn("FILE020P.TXT"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown, QStringList{"Could not found INI file."});
}

TEST_F(EditorTest, ASecondEditorOnTheSameFileIsRefusedWithAMessage) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    // The first editor on this file is still running when the second app starts on the same path.
    CPgmeditApp second({(mainte() / "FILE020P.TXT").string()});
    int result = -1;
    const QStringList shown = answeringMessages([&] { result = second.InitInstance(); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("being edited"));
}

// Starts on the department file with the frame active and the grid focused.
class ActiveEditorTest : public EditorTest {
protected:
    // Leaves the frame active and the grid focused, so that key clicks reach the grid and its
    // shortcuts as typed keys do.
    void startActive() {
        ASSERT_EQ(startOn("FILE020P.TXT"), 1);
        app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
        grid().setFocus();
        QApplication::processEvents();
    }
    QWidget* keyTarget() {
        // While a cell editor is open, keys go to it. Otherwise they go to the grid.
        return grid().Editor() ? static_cast<QWidget*>(grid().Editor()) : &grid();
    }
};

TEST_F(ActiveEditorTest, ZoomKeepsTheOpenEditorOnItsCellWithItsSelection) {
    startActive();
    grid().SetCursor(1, 1, 1);  // the name field, a text field of width 16
    // Return on the current cell opens its editor.
    QTest::keyClick(&grid(), Qt::Key_Return);
    ASSERT_TRUE(grid().IsEditing());
    QTest::keyClick(keyTarget(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(keyTarget(), Qt::Key_Right, Qt::ShiftModifier);
    const int anchor = grid().Editor()->Buffer().anchor();
    const int caret = grid().Editor()->Buffer().caret();
    // Two Shift+Right presses must have made a real selection, otherwise the checks after zooming
    // would prove nothing.
    ASSERT_NE(anchor, caret);

    // The first trigger zooms and the second unzooms. In both states the editor keeps its cell,
    // its selection and its caret.
    for (bool zoomed : {true, false}) {
        SCOPED_TRACE(zoomed);
        app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
        EXPECT_EQ(app->View()->IsZoomed(), zoomed);
        ASSERT_TRUE(grid().IsEditing());
        EXPECT_EQ(grid().CurrentRecord(), 1);
        EXPECT_EQ(grid().CurrentField(), 1);
        EXPECT_EQ(grid().Editor()->Buffer().anchor(), anchor);
        EXPECT_EQ(grid().Editor()->Buffer().caret(), caret);
        const auto cell = grid().GetCellRect(1, 1);
        // The editor is placed again at the cell's left edge for the row height of the new zoom.
        EXPECT_EQ(grid().Editor()->geometry().left(), cell.left);
    }
    // Leaves the editor before the test ends.
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
}

TEST_F(ActiveEditorTest, SaveWhileEditingStoresTheValueAndKeepsTheEditorOpen) {
    startActive();
    grid().SetCursor(0, 1, 0);
    QTest::keyClick(&grid(), Qt::Key_Return);
    ASSERT_TRUE(grid().IsEditing());
    QTest::keyClicks(keyTarget(), "ZZ");
    // Ctrl+S is sent to the open editor. The save must first take in the editor's text, since the
    // file then contains "ZZ and the document is no longer modified.
    QTest::keyClick(keyTarget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(app->Document()->IsModified());
    EXPECT_NE(Sandbox::readFile(mainte() / "FILE020P.TXT").find("\"ZZ"), std::string::npos);
    ASSERT_TRUE(grid().IsEditing());
    // The editor stays open with its text after the save.
    EXPECT_EQ(grid().Editor()->Text().substr(0, 2), "ZZ");
    // Typing goes on in the same editor; Enter stores it again.
    QTest::keyClicks(keyTarget(), "Q");
    // Return stores the editor text again and closes the editor. The stored text then begins with
    // "ZZQ".
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    EXPECT_FALSE(grid().IsEditing());
    std::string stored;
    app->Document()->GetStoredText(0, 1, stored);
    EXPECT_EQ(stored.substr(0, 3), "ZZQ");
}

TEST_F(EditorTest, StatusTextPaneStaysAfterAMenuStatusTip) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    QStatusBar* bar = app->MainFrame()->statusBar();
    // Found by its object name, so that it can be told apart from the indicator labels below.
    auto* pane = bar->findChild<QLabel*>("statusText");
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->text().startsWith("Store name:"));
    EXPECT_TRUE(pane->text().contains("Machine type:"));
    EXPECT_TRUE(pane->text().endsWith("File name:FILE020P.TXT"));
    // Moving over a menu entry shows its (empty) status tip and then ends it.
    QStatusTipEvent tip(QStringLiteral("menu prompt"));
    QApplication::sendEvent(app->MainFrame(), &tip);
    QStatusTipEvent end{QString()};
    QApplication::sendEvent(app->MainFrame(), &end);
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->text().endsWith("File name:FILE020P.TXT"));
    // The indicators follow the text pane, in this order.
    const auto labels = bar->findChildren<QLabel*>();
    QStringList indicators;
    // Every label except the text pane counts as an indicator, and their order is checked.
    for (QLabel* l : labels)
        if (l != pane) indicators << l->text();
    EXPECT_EQ(indicators, (QStringList{"OVR", "CAP", "NUM", "SCRL"}));
}

TEST_F(EditorTest, MessageBoxesAfterStartUpCarryTheFullCaption) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const QString caption = app->MainFrame()->windowTitle();
    EXPECT_TRUE(caption.endsWith("   FILE020P.TXT"));
    // A writer that always returns false makes every file write fail.
    app->Document()->SetWriter([](const std::string&, std::string_view) { return false; });
    std::string text = "X";
    app->Document()->SetFieldText(0, 1, text);
    QStringList titles;
    QTimer timer;
    // The save shows its box modally inside trigger(). This timer runs inside that loop every 20
    // ms, records the title and text of any visible box, and ends the box with Ok.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                titles << box->windowTitle() + "|" + box->text();
                box->done(QMessageBox::Ok);
            }
    });
    timer.start(20);
    app->MainFrame()->Action(CMainFrame::kCmdSave)->trigger();
    EXPECT_EQ(titles, QStringList{caption + "|File Write Error !!"});
    // The save resets the frame's caption, not the message boxes' title.
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Auto PGM editor");
    EXPECT_TRUE(app->Document()->IsModified());
    // Cleared so the document is unmodified when the app is destroyed. A modified document asks to
    // save on close.
    app->Document()->SetModifiedFlag(false);
}

// arrange puts the frame into one window state. iconic and maximized are the 0/1 flags that must
// be stored for that state.
struct PlacementCase {
    const char* name;
    std::function<void(QWidget&)> arrange;
    int iconic, maximized;
};

TEST_F(EditorTest, PlacementIsStoredAsTheWindowClosesAndRestoredAtTheNextStart) {
    const std::vector<PlacementCase> cases = {
        {"Normal", [](QWidget& w) { w.showNormal(); }, 0, 0},
        {"Maximized", [](QWidget& w) { w.showMaximized(); }, 0, 1},
        {"MinimizedFromMaximized",
         [](QWidget& w) {
             // Minimizing from maximized must keep maximized stored as 1, so that the next start
             // restores the window maximized.
             w.showMaximized();
             QApplication::processEvents();
             w.showMinimized();
         },
         1, 1},
        {"MinimizedFromNormal", [](QWidget& w) { w.showMinimized(); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(startOn("FILE020P.TXT"), 1);
        // A normal 700 by 500 rectangle is set first in every case. The stored size must be this
        // normal rectangle, even when the window closed maximized or minimized.
        app->MainFrame()->showNormal();
        app->MainFrame()->setGeometry(30, 40, 700, 500);
        QApplication::processEvents();
        c.arrange(*app->MainFrame());
        QApplication::processEvents();
        closeFrame();
        app.reset();

        // The stored placement is read back after the app is gone.
        const auto stored = pgmedit::LoadWindowPlacement();
        EXPECT_EQ(stored.iconic, c.iconic);
        EXPECT_EQ(stored.maximized, c.maximized);
        EXPECT_EQ(stored.right - stored.left, 700);
        EXPECT_EQ(stored.bottom - stored.top, 500);

        ASSERT_EQ(startOn("FILE020P.TXT"), 1);
        QApplication::processEvents();
        EXPECT_EQ(app->MainFrame()->isMinimized(), c.iconic == 1);
        // A minimized window does not report isMaximized, so that check applies only to the cases
        // that were not minimized. The window state flag is checked for all cases.
        if (c.iconic == 0) {
            EXPECT_EQ(app->MainFrame()->isMaximized(), c.maximized == 1);
        }
        EXPECT_EQ(app->MainFrame()->windowState().testFlag(Qt::WindowMaximized), c.maximized == 1);
        // Reset without closing, so that the next case starts from the placement this case stored.
        app.reset();
    }
}

TEST_F(EditorTest, FirstStartWithoutAStoredPlacementIs800By600AtTheOrigin) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    // With no stored placement, the frame opens at 0,0 with a size of 800 by 600 and without zoom.
    EXPECT_EQ(app->MainFrame()->pos(), QPoint(0, 0));
    EXPECT_EQ(app->MainFrame()->size(), QSize(800, 600));
    EXPECT_FALSE(app->MainFrame()->isMaximized());
    EXPECT_FALSE(app->View()->IsZoomed());
}

TEST_F(EditorTest, RecordNumbersAndTheEditorFollowWhenAGrowingWindowPullsTheGridBack) {
    ASSERT_EQ(startOn("FILE021P.TXT"), 1);
    // A short window makes this file scroll, so that it can be scrolled to the bottom.
    app->MainFrame()->resize(800, 400);
    QApplication::processEvents();
    auto& bar = *grid().verticalScrollBar();
    bar.setValue(bar.maximum());
    const int bottom = grid().Layout().vScroll();
    ASSERT_GT(bottom, 0);
    const int last = app->Document()->GetRecordCount() - 1;
    grid().SetCursor(last, 1, 0);
    // A return of 1 means an editor was opened on the last record.
    ASSERT_EQ(grid().BeginEdit(), 1);
    // The offset of the editor from its cell's top, which must stay the same after the grid moves.
    const int offset = grid().Editor()->y() - grid().GetCellRect(last, 1).top;

    // More rows fit after growing, so the maximum scroll drops and the top record is pulled back.
    // For example, at the bottom of 100 records with 10 rows visible, vScroll is 90. If 20 rows
    // then fit, vScroll can be at most 80.
    app->MainFrame()->resize(800, 800);
    QApplication::processEvents();
    const int first = grid().Layout().vScroll();
    ASSERT_LT(first, bottom);
    EXPECT_EQ(app->View()->RecordColumn()->Buttons().front()->text(),
              QString::asprintf("%05d", first + 1));
    EXPECT_EQ(grid().Editor()->y() - grid().GetCellRect(last, 1).top, offset);
    // Ends the edit and clears the modified flag, so the app can be destroyed without a save
    // question.
    grid().EndEdit(false);
    app->Document()->SetModifiedFlag(false);
}

TEST_F(EditorTest, AFrameDestroyedWithoutClosingStillStoresItsPlacement) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    app->MainFrame()->setGeometry(10, 20, 640, 480);
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    QApplication::processEvents();
    // Destroyed without closeFrame. The placement and zoom must be stored all the same.
    app.reset();
    const auto stored = pgmedit::LoadWindowPlacement();
    EXPECT_EQ(stored.left, 10);
    EXPECT_EQ(stored.top, 20);
    // The stored right and bottom are the far edges: 10 + 640 = 650 and 20 + 480 = 500.
    EXPECT_EQ(stored.right, 650);
    EXPECT_EQ(stored.bottom, 500);
    EXPECT_EQ(stored.zoom, 1);
}

TEST_F(EditorTest, OpeningTheOpenFileAgainGivesTheOpenDocument) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    CPgmeditDoc* doc = app->Document();
    QStringList shown;
    shown = answeringMessages([&] {
        // Opening the file that is already open returns the same document, with no message and no
        // new frame. A second app on the same file is refused instead.
        EXPECT_EQ(app->OpenDocumentFile((mainte() / "FILE020P.TXT").string().c_str()), doc);
    });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(app->MainFrame()->isVisible());
}

struct CaptionCase {
    const char* name;
    int codePage;
    std::string fieldName;
    int width;
    std::string caption;
};

TEST_F(EditorTest, HeaderCaptionIsTheNameFittedToTheWidthAndOneBlank) {
    // Each caption is the name cut or padded to the width in bytes, plus one blank. For example,
    // "PRICE" at width 4 gives "PRIC" and a blank, and the empty name at width 3 gives four
    // blanks.
    const std::vector<CaptionCase> cases = {
        {"CutToTheWidth", 1252, "PRICE", 4, "PRIC "},
        {"PaddedToTheWidth", 1252, "ID", 4, "ID   "},
        {"ExactWidth", 1252, "CODE", 4, "CODE "},
        {"Empty", 1252, "", 3, "    "},
        // A double-byte character cut in half leaves a blank, never its
        // lead byte alone.
        {"DoubleByteCutInHalf", 932, "A\x82\xa0\x82\xa2", 4, "A\x82\xa0  "},
        {"DoubleByteWhole", 932, "A\x82\xa0\x82\xa2", 5, "A\x82\xa0\x82\xa2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Byte lengths of double-byte characters depend on the system code page, so it is set for
        // each case.
        platform::codepage::setSystemCodePage(c.codePage);
        EXPECT_EQ(CFieldWnd::Caption(c.fieldName, c.width), c.caption);
    }
    // Set back to the default so that later tests do not run under code page 932.
    platform::codepage::setSystemCodePage(1252);
}

TEST_F(EditorTest, HeaderButtonsStayOverTheirColumnsAsTheGridScrollsSideways) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    // A narrow window makes the grid scroll sideways.
    app->MainFrame()->resize(400, 500);
    QApplication::processEvents();
    // There must be room to scroll by 2, otherwise the second pass would not move at all.
    ASSERT_GT(grid().Layout().hMax(), 2);
    const auto& buttons = app->View()->Header()->Buttons();
    for (int scrolled : {0, 2}) {
        SCOPED_TRACE(scrolled);
        grid().horizontalScrollBar()->setValue(scrolled);
        ASSERT_EQ(grid().Layout().hScroll(), scrolled);
        const int cw = grid().Layout().charWidth();
        // The header's left edge is the grid's client left edge.
        EXPECT_EQ(app->View()->Header()->mapTo(app->View(), QPoint(0, 0)).x(),
                  grid().viewport()->mapTo(app->View(), QPoint(0, 0)).x());
        // The first button starts one character width before its field's text and is two
        // characters wider than the field. The others start at their text and are one character
        // wider. For example, with cw 8 and a field width of 4, the first button is 48 wide.
        EXPECT_EQ(buttons[0]->x(), grid().Layout().textX(0) - cw);
        EXPECT_EQ(buttons[0]->width(), (grid().Layout().fieldWidth(0) + 2) * cw);
        for (std::size_t f = 1; f < buttons.size(); ++f) {
            EXPECT_EQ(buttons[f]->x(), grid().Layout().textX(static_cast<int>(f)));
            EXPECT_EQ(buttons[f]->width(),
                      (grid().Layout().fieldWidth(static_cast<int>(f)) + 1) * cw);
            EXPECT_EQ(buttons[f]->height(), grid().Layout().lineHeight() + 5);
        }
    }
}

// One frame command. key is the shortcut it must have, and enabled is its state right after
// opening an unmodified file.
struct CommandCase {
    int id;
    const char* menuText;  // nullptr: in no menu
    QKeySequence key;
    bool enabled;  // on an unmodified document
};

TEST_F(EditorTest, MenuEntriesAcceleratorsAndToolbarOfTheFrame) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const std::vector<CommandCase> cases = {
        {CMainFrame::kCmdSave, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {CMainFrame::kCmdClose, "&Close", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {CMainFrame::kCmdCut, "C&ut", QKeySequence(Qt::CTRL | Qt::Key_U), false},
        {CMainFrame::kCmdCopy, "C&opy", QKeySequence(Qt::CTRL | Qt::Key_O), false},
        {CMainFrame::kCmdPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {CMainFrame::kCmdPasteRectangle, "Paste &rectangle", QKeySequence(Qt::CTRL | Qt::Key_R),
         false},
        {CMainFrame::kCmdFind, "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), false},
        {CMainFrame::kCmdZoomUp, "&Zoom up", QKeySequence(), true},
        {CMainFrame::kCmdFindAgain, nullptr, QKeySequence(), false},
        {CMainFrame::kCmdExit, nullptr, QKeySequence(Qt::CTRL | Qt::Key_X), true},
        {CMainFrame::kCmdSelectAll, nullptr, QKeySequence(Qt::CTRL | Qt::Key_A), false},
        {CMainFrame::kCmdReplace, nullptr, QKeySequence(Qt::CTRL | Qt::Key_H), false},
    };
    QStringList menuTexts;
    // Texts from every menu of the menu bar, so that an entry only has to appear in one of them.
    for (QMenu* menu : app->MainFrame()->menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions()) menuTexts << a->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = app->MainFrame()->Action(c.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), c.key);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        if (c.menuText) {
            EXPECT_EQ(action->text(), c.menuText);
            EXPECT_TRUE(menuTexts.contains(c.menuText));
        }
    }
    // Toolbar: Cut, Copy, Paste, Paste rectangle, |, Find again, |, Zoom up.
    auto* bar = app->MainFrame()->findChild<QToolBar*>("toolBar");
    ASSERT_NE(bar, nullptr);
    std::vector<int> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : a->property("cmdId").toInt());
    EXPECT_EQ(ids, (std::vector<int>{CMainFrame::kCmdCut, CMainFrame::kCmdCopy,
                                     CMainFrame::kCmdPaste, CMainFrame::kCmdPasteRectangle, 0,
                                     CMainFrame::kCmdFindAgain, 0, CMainFrame::kCmdZoomUp}));
}

// One answer to the save question. key is C for Close or X for Exit, both with Ctrl. closed and
// saved are the expected results. With click false the box is ended through done(answer) instead
// of a button press.
struct CloseCase {
    const char* name;
    Qt::Key key;
    QMessageBox::StandardButton answer;
    bool closed;
    bool saved;
    bool click = true;  // else the box is ended with the answer as its result
};

TEST_F(EditorTest, CloseAndExitAskToSaveAModifiedDocument) {
    const std::vector<CloseCase> cases = {
        {"CloseYes", Qt::Key_C, QMessageBox::Yes, true, true},
        {"CloseNo", Qt::Key_C, QMessageBox::No, true, false},
        {"CloseCancel", Qt::Key_C, QMessageBox::Cancel, false, false},
        {"ExitNo", Qt::Key_X, QMessageBox::No, true, false},
        {"ExitCancel", Qt::Key_X, QMessageBox::Cancel, false, false},
        {"EndedWithYes", Qt::Key_C, QMessageBox::Yes, true, true, false},
        {"EndedWithNo", Qt::Key_C, QMessageBox::No, true, false, false},
        // A box ended without an answer loses nothing.
        {"EndedWithoutAnAnswer", Qt::Key_C, QMessageBox::NoButton, false, false, false},
    };
    const auto path = mainte() / "FILE020P.TXT";
    // The original file is written back before each case, so a Yes save in one case cannot affect
    // the next.
    const std::string original = Sandbox::readFile(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox::writeFile(path, original);
        ASSERT_EQ(startOn("FILE020P.TXT"), 1);
        app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
        std::string text = "CHANGED";
        app->Document()->SetFieldText(0, 1, text);
        QStringList asked;
        QTimer timer;
        // The question is modal, so this timer, running inside its loop, records the box and gives
        // the answer.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    asked << box->windowTitle() + "|" + box->text();
                    if (c.click)
                        box->button(c.answer)->click();
                    else
                        box->done(c.answer);
                }
        });
        timer.start(20);
        // The caption is taken before the key press. It must be the title of the question box.
        const QString caption = app->MainFrame()->windowTitle();
        QTest::keyClick(app->View()->Grid(), c.key, Qt::ControlModifier);
        QApplication::processEvents();
        timer.stop();
        EXPECT_EQ(asked, QStringList{caption + "|Save changes to FILE020P.TXT?"});
        // Cancel, or ending the box without an answer, keeps the frame open and leaves the file as
        // it was.
        EXPECT_EQ(app->MainFrame()->isVisible(), !c.closed);
        EXPECT_EQ(Sandbox::readFile(path).find("CHANGED") != std::string::npos, c.saved);
        // Cleared so that destroying the app does not ask again.
        app->Document()->SetModifiedFlag(false);
        app.reset();
    }
}

}  // namespace
