// The editor started as a user starts it: on a program file of the sample
// store laid out in the test's own sandbox, driving the real frame and view.

#include "EditorTestSupport.h"
#include "ui/CFieldWnd.h"
#include "ui/CMainFrame.h"
#include "ui/CPgmeditApp.h"
#include "ui/CPgmeditView.h"
#include "ui/CRecWnd.h"
#include "ui/CTxtWnd.h"
#include "ui/EditorFont.h"

#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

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
    int startOn(const std::string& file) { return start({(mainte() / file).string()}); }
    CTxtWnd& grid() { return *app->View()->Grid(); }
    void closeFrame() {
        app->MainFrame()->close();
        QApplication::processEvents();
    }

    std::unique_ptr<CPgmeditApp> app;
};

TEST_F(EditorTest, OpensTheDepartmentFileWithItsCaptionHeaderAndRecordNumbers) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    CMainFrame* frame = app->MainFrame();
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_TRUE(frame->windowTitle().startsWith("Auto PGM editor     "));
    EXPECT_TRUE(frame->windowTitle().endsWith("   FILE020P.TXT"));
    EXPECT_FALSE(app->Document()->IsModified());

    const auto& header = app->View()->Header()->Buttons();
    ASSERT_EQ(header.size(), 7u);
    // Fields come in column order: the not editable department number first.
    EXPECT_EQ(header[0]->text(), "Dep ");
    EXPECT_EQ(header[0]->property("ctrlId").toInt(), 500);
    EXPECT_EQ(app->View()->RecordColumn()->Buttons().front()->text(), "00001");
    EXPECT_EQ(app->View()->TitleNumber(), "020");
    EXPECT_FALSE(app->View()->TitleText().isEmpty());
}

TEST_F(EditorTest, RecordNumbersFollowScrolling) {
    ASSERT_EQ(startOn("FILE021P.TXT"), 1);
    grid().verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid().Layout().vScroll(), 10);
    EXPECT_EQ(app->View()->RecordColumn()->Buttons().front()->text(), "00011");
    grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum());
    const int last =
        grid().Layout().vScroll() + grid().viewport()->height() / grid().Layout().rowHeight();
    EXPECT_EQ(last, app->Document()->GetRecordCount());
}

TEST_F(EditorTest, AFileWhoseRecordsAllFitHasNoVerticalScrolling) {
    ASSERT_EQ(startOn("FILE012P.TXT"), 1);
    app->MainFrame()->resize(1400, 1000);
    QApplication::processEvents();
    const int rows = app->Document()->GetRecordCount();
    EXPECT_EQ(grid().viewport()->height(), rows * grid().Layout().rowHeight());
    EXPECT_EQ(grid().Layout().vMax(), 0);
    EXPECT_EQ(grid().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(EditorTest, ZoomAndPlacementAreRestoredAtTheNextStart) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const int normalRow = grid().Layout().rowHeight();
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    EXPECT_TRUE(app->View()->IsZoomed());
    EXPECT_GT(grid().Layout().rowHeight(), normalRow);
    app->MainFrame()->setGeometry(40, 50, 900, 700);
    closeFrame();
    app.reset();

    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    EXPECT_TRUE(app->View()->IsZoomed());
    EXPECT_EQ(app->Context().placement.right - app->Context().placement.left, 900);
    EXPECT_EQ(app->MainFrame()->geometry().size(), QSize(900, 700));
}

TEST_F(EditorTest, SaveWritesTheFileAndResetsTheCaption) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    const std::string before = Sandbox::readFile(mainte() / "FILE020P.TXT");
    std::string text = "SPECIAL";
    app->Document()->SetFieldText(0, 1, text);
    QAction* save = app->MainFrame()->Action(CMainFrame::kCmdSave);
    EXPECT_TRUE(save->isEnabled());
    app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
    QTest::keyClick(app->View()->Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(app->Document()->IsModified());
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Auto PGM editor");
    const std::string after = Sandbox::readFile(mainte() / "FILE020P.TXT");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after.find("\"SPECIAL         \""), std::string::npos);
}

TEST_F(EditorTest, UnchangedFileIsNeverWritten) {
    const auto path = mainte() / "FILE020P.TXT";
    const auto stamp = fs::last_write_time(path);
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    closeFrame();
    EXPECT_EQ(fs::last_write_time(path), stamp);
}

struct SilentEnd {
    const char* name;
    std::function<std::vector<std::string>(const fs::path&)> args;
    const char* store;
};

TEST_F(EditorTest, StartEndsSilentlyWithoutAUsableFileOrStore) {
    const std::vector<SilentEnd> cases = {
        {"NoPath", [](const fs::path&) { return std::vector<std::string>{}; }, nullptr},
        {"MissingFile",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE099P.TXT").string()}; },
         nullptr},
        {"DataFile",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE040P.DAT").string()}; },
         nullptr},
        {"Store999",
         [](const fs::path& m) { return std::vector<std::string>{(m / "FILE020P.TXT").string()}; },
         "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) sandbox.setUserValue("CURRENTSTORE", c.store);
        QStringList shown = answeringMessages([&] { EXPECT_EQ(start(c.args(mainte())), 0); });
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(app->MainFrame(), nullptr);
    }
}

TEST_F(EditorTest, MissingModelIniOfTheStoreIsReported) {
    // In user mode 1 a missing store copy is rebuilt from the default; in
    // mode 0 it stays missing.
    sandbox.setUserMode(0);
    fs::remove(sandbox.appDataRoot() / "DATABASE" / "S001" / "M001" / "TR301.INI");
    int result = -1;
    const QStringList shown = answeringMessages([&] { result = startOn("FILE020P.TXT"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown, QStringList{"Could not found INI file."});
}

TEST_F(EditorTest, ASecondEditorOnTheSameFileIsRefusedWithAMessage) {
    ASSERT_EQ(startOn("FILE020P.TXT"), 1);
    CPgmeditApp second({(mainte() / "FILE020P.TXT").string()});
    int result = -1;
    const QStringList shown = answeringMessages([&] { result = second.InitInstance(); });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("being edited"));
}

}  // namespace
