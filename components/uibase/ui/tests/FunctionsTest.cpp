// The plain helpers: text edits in place, launch codes, the launcher
// hand-over and the search window's requests.

#include "uibase/CEcrCommandLineInfo.h"
#include "uibase/ui/CMainWndCtrl.h"
#include "uibase/ui/CSearchDlg.h"
#include "uibase/ui/RunParameter.h"
#include "uibase/ui/TextFunctions.h"

#include "testsupport/Sandbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::SandboxTest;

// One input, with the expected text after removing spaces and after removing quotes.
struct Edited {
    const char* in;
    const char* noSpace;
    const char* noQuote;
};

// Covers empty, all-blank and all-quote inputs. The return value must be the new length. Applying
// both std::string overloads in turn must give the same text as both C-string calls.
TEST_F(SandboxTest, DeleteSpaceAndQuotationEditInPlace) {
    for (const Edited& c :
         {Edited{"\"AB CD\"", "\"ABCD\"", "AB CD"}, Edited{"", "", ""}, Edited{"  ", "", "  "},
          Edited{"\"\"\"", "\"\"\"", ""}, Edited{"F F F ", "FFF", "F F F "}}) {
        char buffer[32];
        std::strcpy(buffer, c.in);
        EXPECT_EQ(DeleteSpace(buffer), static_cast<int>(std::strlen(c.noSpace)));
        EXPECT_STREQ(buffer, c.noSpace);
        std::strcpy(buffer, c.in);
        EXPECT_EQ(DeleteDoubleQuotation(buffer), static_cast<int>(std::strlen(c.noQuote)));
        EXPECT_STREQ(buffer, c.noQuote);
        std::string text = c.in;
        DeleteSpace(text);
        DeleteDoubleQuotation(text);
        std::strcpy(buffer, c.noSpace);
        DeleteDoubleQuotation(buffer);
        EXPECT_EQ(text, buffer);
    }
    EXPECT_EQ(DeleteSpace(nullptr), 0);
    EXPECT_EQ(DeleteDoubleQuotation(nullptr), 0);
}

// One launch: the argv with the program name first, the code searched for, how many options to
// look at, and the expected result.
struct Launch {
    std::vector<const char*> argv;
    const char* code;
    int positions;
    int expected;
};

// The cases show that a match needs a dash and exactly the code, case included. "-t", "T" and
// "-TT" miss. "-T" in third place is outside two positions, and with one position even the second
// option is not looked at.
TEST_F(SandboxTest, RunParameterComparesTheFirstOptionsExactly) {
    const Launch cases[] = {
        {{"taxset", "-T"}, "T", 2, 1},
        {{"taxset", "-t"}, "T", 2, 0},
        {{"taxset"}, "T", 2, 0},
        {{"taxset", "-X", "-T"}, "T", 2, 1},
        {{"taxset", "-X", "-T"}, "T", 1, 0},
        {{"taxset", "-X", "-Y", "-T"}, "T", 2, 0},
        {{"taxset", "T"}, "T", 2, 0},
        {{"taxset", "-TT"}, "T", 2, 0},
        {{"taxset", "-T"}, "", 2, 0},
        {{"printset", "-RJ"}, "RJ", 1, 1},
    };
    for (const Launch& c : cases) {
        const CEcrCommandLineInfo info(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(IsRunParameter(info, c.code, c.positions), c.expected)
            << c.argv.size() << " " << c.code << " " << c.positions;
    }
    // A default command line with a null code gives 0.
    EXPECT_EQ(IsRunParameter(CEcrCommandLineInfo(), nullptr, 2), 0);
}

// Records every handle change reported to the launcher and counts the requests to bring it to the
// front.
class FakeLauncher final : public CMainWndHost {
public:
    void CurrentToolWindowChanged(QWidget* window) override { current.push_back(window); }
    void BringMainWindowToFront() override { ++fronts; }
    std::vector<QWidget*> current;
    int fronts = 0;
};

// Without a host the handle is still stored, but BringMainWndToFront reports 0. Setting the host
// later does not replay &tool, so the launcher sees only the null handle.
TEST_F(SandboxTest, MainWndCtrlIsHarmlessWithoutALauncherAndTellsOne) {
    QWidget tool;
    CMainWndCtrl::SetHost(nullptr);
    CMainWndCtrl::SetCurrentWndHandle(&tool);
    EXPECT_EQ(CMainWndCtrl::GetCurrentWndHandle(), &tool);
    EXPECT_EQ(CMainWndCtrl::BringMainWndToFront(), 0);

    FakeLauncher launcher;
    CMainWndCtrl::SetHost(&launcher);
    CMainWndCtrl::SetCurrentWndHandle(nullptr);
    EXPECT_EQ(CMainWndCtrl::BringMainWndToFront(), 1);
    // The host is cleared before the checks so no later code reaches the launcher once it is gone.
    CMainWndCtrl::SetHost(nullptr);
    EXPECT_EQ(launcher.current, std::vector<QWidget*>{nullptr});
    EXPECT_EQ(launcher.fronts, 1);
    {
        QWidget gone;
        CMainWndCtrl::SetCurrentWndHandle(&gone);
    }
    // The stored handle follows the widget's destruction and reads null instead of a dangling
    // pointer.
    EXPECT_EQ(CMainWndCtrl::GetCurrentWndHandle(), nullptr);
}

// Counts the search events the window posts to its owner.
class Owner final : public QWidget {
public:
    bool event(QEvent* e) override {
        if (e->type() == CSearchDlg::kSearchEvent) ++searches;
        return QWidget::event(e);
    }
    int searches = 0;
};

// Returns the first child of type W whose "ctrlId" equals id, or null.
template <typename W>
W* byId(QWidget& parent, int id) {
    for (W* w : parent.findChildren<W*>())
        if (w->property("ctrlId").toInt() == id) return w;
    return nullptr;
}

// "Anna" with match case gives mode 1 and Option 1; sendPostedEvents delivers the posted
// kSearchEvent at once.
TEST_F(SandboxTest, SearchWindowPostsOneRequestPerSearch) {
    Owner owner;
    CSearchDlg dialog(&owner);
    dialog.show();
    auto* text = byId<QLineEdit>(dialog, 1004);
    auto* search = byId<QPushButton>(dialog, 1);
    ASSERT_TRUE(text != nullptr && search != nullptr);
    QTest::keyClicks(text, "Anna");
    byId<QCheckBox>(dialog, 1005)->setChecked(true);
    QTest::mouseClick(search, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.searches, 1);
    ASSERT_TRUE(dialog.IsDoSearch());
    tagSEARCHDATA data = dialog.GetSearchData();
    EXPECT_FALSE(dialog.IsDoSearch());
    EXPECT_EQ(data.Mode, 1);
    EXPECT_EQ(data.Text, "Anna");
    EXPECT_EQ(data.Option, 1);

    // Clicking the record radio switches the mode; the text still in the text field is then
    // ignored.
    QTest::mouseClick(byId<QRadioButton>(dialog, 1001), Qt::LeftButton);
    QTest::keyClicks(byId<QLineEdit>(dialog, 1003), "12");
    QTest::mouseClick(search, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.searches, 2);
    data = dialog.GetSearchData();
    EXPECT_EQ(data.Mode, 0);
    EXPECT_EQ(data.Record, 12);
    EXPECT_TRUE(dialog.isVisible());  // modeless: stays open
}

}  // namespace
