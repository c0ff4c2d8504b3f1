/*
 * Checks that the language helpers replace key captions in Qt widgets and menus with texts from a
 * language file, and that the right-to-left helpers mirror layouts. SetUp writes the XML file into
 * the sandbox and reloads it. Each test then builds a widget or menu tree whose captions are keys,
 * runs SetWinLangXmlTextAllChildren or SetMenuLangXmlTextAllChildren with the section name, and
 * reads the captions back. Captions that are not keys in the section, edit contents and separate
 * child windows must stay as they were. TearDown deletes the file and reloads, so no texts carry
 * over to other tests.
 */
#include "regcore/CResourceLangDatas.h"
#include "regcore/ui/CManageWnd.h"
#include "regcore/ui/LangWidgets.h"

#include "platform/codepage.h"
#include "testsupport/Sandbox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The section the setters look keys up in; a key that exists only in some other section would stay
// unreplaced.
constexpr const char* kSection = "TESTDLG";

// "&amp;" decodes to "&" in XML, so the Help, File and Open texts carry a mnemonic marker. The
// last text lies outside the single-byte range.
constexpr std::string_view kLangFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<TL40LANG version="1">
  <section name="TESTDLG">
    <text key="CRDD_TEST">Settings</text>
    <text key="CRDD_CHILD">Child window</text>
    <text key="CRDC_BTN_HELP">&amp;Help</text>
    <text key="CRDC_CHK_SHOW">Show totals</text>
    <text key="CRDC_RAD_DAILY">Daily</text>
    <text key="CRDC_GRP_OPTIONS">Options</text>
    <text key="CRDS_LABEL_NAME">Name:</text>
    <text key="CRDS_TAB_GENERAL">General</text>
    <text key="CRDS_TAB_ADVANCED">Advanced</text>
    <text key="CRDS_INNER">Inner label</text>
    <text key="CRD_FILE">&amp;File</text>
    <text key="CRD_OPEN">&amp;Open...</text>
    <text key="CRD_RECENT">Recent files</text>
    <text key="CRD_CLEAR">Clear list</text>
    <text key="CRD_COPY">Copy</text>
    <text key="CRD_PASTE">Paste</text>
    <text key="CRDS_ARABIC">حفظ</text>
  </section>
</TL40LANG>
)";

// The language file in the sandbox's application-data root, loaded for the
// test and released afterwards.
class LangWidgetsTest : public testsupport::SandboxTest {
protected:
    // ReloadLangDatas returns 1 when it loaded a file and 0 when it found none, as the no-file
    // test shows.
    void SetUp() override {
        testsupport::Sandbox::writeFile(langFile(), kLangFile);
        ASSERT_EQ(ReloadLangDatas(), 1);
    }
    void TearDown() override {
        // The error_code form of remove does not throw, so TearDown also works after a test has
        // already deleted the file. The reload afterwards leaves no texts behind.
        std::error_code ec;
        fs::remove(langFile(), ec);
        (void)ReloadLangDatas();
    }
    // Here the language file sits under the application-data root, while the user-number tests put
    // theirs in the install directory.
    fs::path langFile() const { return sandbox.appDataRoot() / "TL40LANG.xml"; }
};

// A dialog whose controls carry keys, as a dialog form does.
struct KeyedDialog {
    // Declared first, so the dialog exists before the widgets below are created. The constructor
    // then reparents every widget into it through layouts, and destroying the dialog deletes them
    // all.
    QDialog dialog;
    QLabel* name = new QLabel("CRDS_LABEL_NAME");
    QLineEdit* edit = new QLineEdit("CRDS_LABEL_NAME");  // contents, not a caption
    QPushButton* help = new QPushButton("CRDC_BTN_HELP");
    // Plain text, not a key: it must come through unchanged.
    QPushButton* restore = new QPushButton("Restore defaults");
    // A key-shaped caption that the file lacks; the lookup must leave it as it is.
    QLabel* unknown = new QLabel("CRDS_NOT_IN_FILE");
    QGroupBox* group = new QGroupBox("CRDC_GRP_OPTIONS");
    QCheckBox* show = new QCheckBox("CRDC_CHK_SHOW");
    QRadioButton* daily = new QRadioButton("CRDC_RAD_DAILY");
    QTabWidget* tabs = new QTabWidget;
    QLabel* inner = new QLabel("CRDS_INNER");
    // Parented to the dialog but a window of its own. The walk is expected not to enter it, so its
    // title stays a key.
    QDialog* child = new QDialog(&dialog);  // a separate window

    KeyedDialog() {
        dialog.setWindowTitle("CRDD_TEST");
        child->setWindowTitle("CRDD_CHILD");
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(show);
        groupLayout->addWidget(daily);
        // A tab page holding a label, so the walk must reach into the tab widget's pages as well
        // as its tab captions.
        auto* page = new QWidget;
        (new QVBoxLayout(page))->addWidget(inner);
        tabs->addTab(page, "CRDS_TAB_GENERAL");
        tabs->addTab(new QWidget, "CRDS_TAB_ADVANCED");
        auto* layout = new QVBoxLayout(&dialog);
        // The casts give the initializer list a single element type.
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(edit),
                           static_cast<QWidget*>(group), static_cast<QWidget*>(tabs),
                           static_cast<QWidget*>(help), static_cast<QWidget*>(restore),
                           static_cast<QWidget*>(unknown)})
            layout->addWidget(w);
    }
};

// One check: a name for the trace, a reader run after the texts are applied, and the caption it
// should return.
struct TextCase {
    const char* what;
    std::function<QString()> text;
    QString expected;
};

TEST_F(LangWidgetsTest, KeysInADialogBecomeTexts) {
    KeyedDialog d;
    // Applied once to the whole tree; each case then reads one caption.
    SetWinLangXmlTextAllChildren(kSection, &d.dialog);
    const TextCase cases[] = {
        {"title", [&] { return d.dialog.windowTitle(); }, "Settings"},
        {"label", [&] { return d.name->text(); }, "Name:"},
        {"button", [&] { return d.help->text(); }, "&Help"},
        {"group box", [&] { return d.group->title(); }, "Options"},
        {"check box in group", [&] { return d.show->text(); }, "Show totals"},
        {"radio button in group", [&] { return d.daily->text(); }, "Daily"},
        {"first tab", [&] { return d.tabs->tabText(0); }, "General"},
        {"second tab", [&] { return d.tabs->tabText(1); }, "Advanced"},
        {"label on a tab page", [&] { return d.inner->text(); }, "Inner label"},
        {"not a key", [&] { return d.restore->text(); }, "Restore defaults"},
        {"unknown key", [&] { return d.unknown->text(); }, "CRDS_NOT_IN_FILE"},
        {"edit contents", [&] { return d.edit->text(); }, "CRDS_LABEL_NAME"},
        {"separate window", [&] { return d.child->windowTitle(); }, "CRDD_CHILD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as std::string so that a failure prints both captions readably.
        EXPECT_EQ(c.text().toStdString(), c.expected.toStdString());
    }
}

TEST_F(LangWidgetsTest, ReplacedCaptionKeepsItsMnemonic) {
    KeyedDialog d;
    SetWinLangXmlTextAllChildren(kSection, &d.dialog);
    // The "&" before H in "&Help" makes Alt+H the button's shortcut, so the new caption has to be
    // set with its marker intact.
    EXPECT_EQ(d.help->shortcut().toString().toStdString(), "Alt+H");
    QSignalSpy clicked(d.help, &QPushButton::clicked);
    d.dialog.show();
    // Key clicks go to the active window, so the dialog must be shown and active before Alt+H is
    // sent.
    QApplication::setActiveWindow(&d.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    QTest::keyClick(&d.dialog, Qt::Key_H, Qt::AltModifier);
    // A mnemonic animates the click: the button is released a moment later.
    if (clicked.count() == 0) clicked.wait(2000);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(LangWidgetsTest, WithoutALanguageFileKeysStay) {
    // With the file gone the reload finds nothing and returns 0, so every caption below must stay
    // its key.
    fs::remove(langFile());
    ASSERT_EQ(ReloadLangDatas(), 0);
    KeyedDialog d;
    SetWinLangXmlTextAllChildren(kSection, &d.dialog);
    EXPECT_EQ(d.dialog.windowTitle(), "CRDD_TEST");
    EXPECT_EQ(d.help->text(), "CRDC_BTN_HELP");
    EXPECT_EQ(d.tabs->tabText(0), "CRDS_TAB_GENERAL");
    // A null root must return without touching anything.
    SetWinLangXmlTextAllChildren(kSection, nullptr);
}

TEST_F(LangWidgetsTest, TextsOutsideTheSingleByteRangeReachTheWidget) {
    // The call runs under another system code page. The expected text is compared as UTF-8, so any
    // lossy single-byte conversion on the way would show.
    platform::codepage::setSystemCodePage(1256);
    QLabel label("CRDS_ARABIC");
    SetWinLangXmlTextAllChildren(kSection, &label);
    platform::codepage::setSystemCodePage(1252);
    EXPECT_EQ(label.text(), QString::fromUtf8("حفظ"));
}

TEST_F(LangWidgetsTest, MenuEntriesAndSubMenusBecomeTexts) {
    QMenuBar bar;
    QMenu* file = bar.addMenu("CRD_FILE");
    QAction* open = file->addAction("CRD_OPEN");
    open->setShortcut(QKeySequence("Ctrl+O"));
    QAction* separator = file->addSeparator();
    QMenu* recent = file->addMenu("CRD_RECENT");
    QAction* clear = recent->addAction("CRD_CLEAR");
    QAction* plain = file->addAction("Exit program");
    QAction* unknown = file->addAction("CRD_NOT_IN_FILE");

    // Applied from the bar down, covering its menus, their actions and the sub-menu.
    SetMenuLangXmlTextAllChildren(kSection, &bar);

    EXPECT_EQ(file->title(), "&File");
    EXPECT_EQ(open->text(), "&Open...");
    // Only the text changes; the shortcut set before the call stays.
    EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_TRUE(separator->isSeparator());
    // Separators have no key and keep their empty text.
    EXPECT_EQ(separator->text(), "");
    EXPECT_EQ(recent->title(), "Recent files");
    EXPECT_EQ(clear->text(), "Clear list");
    EXPECT_EQ(plain->text(), "Exit program");
    EXPECT_EQ(unknown->text(), "CRD_NOT_IN_FILE");

    // The entry is the same action: choosing it still runs its command.
    QSignalSpy triggered(open, &QAction::triggered);
    // The menu is popped up under a shown bar and exposed before the click, so the click at the
    // entry's centre reaches it. The spy then sees exactly one trigger.
    bar.show();
    file->popup(bar.mapToGlobal(QPoint(0, bar.height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(open).center());
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(LangWidgetsTest, UnnamedPopupKeepsItsEmptyCaptionButItsEntriesAreReplaced) {
    QMenu context;
    auto* unnamed = new QMenu(&context);
    // The sub-menu has no title, so its action's text is empty and there is no key to look up.
    QAction* popup = context.addMenu(unnamed);
    QAction* copy = unnamed->addAction("CRD_COPY");
    QAction* paste = unnamed->addAction("CRD_PASTE");

    SetMenuLangXmlTextAllChildren(kSection, &context);

    EXPECT_EQ(popup->text(), "");
    EXPECT_EQ(copy->text(), "Copy");
    EXPECT_EQ(paste->text(), "Paste");
    // The cast picks the QMenu overload, which a bare nullptr could not choose between the two
    // pointer overloads. A null menu must be ignored.
    SetMenuLangXmlTextAllChildren(kSection, static_cast<QMenu*>(nullptr));
}

TEST_F(LangWidgetsTest, MenuThatContainsItselfEnds) {
    QMenu menu;
    menu.addAction("CRD_COPY");
    // Adding the menu to itself makes a cycle. The walk must still end, and the entry before the
    // cycle must still be replaced.
    menu.addMenu(&menu);
    SetMenuLangXmlTextAllChildren(kSection, &menu);
    EXPECT_EQ(menu.actions().at(0)->text(), "Copy");
}

// A dialog as the settings programs build one: buttons in a row, a label,
// edits and a spin box.
struct RowDialog {
    QDialog dialog;
    QPushButton* first = new QPushButton("First");
    QPushButton* last = new QPushButton("Last");
    QLabel* label = new QLabel("Name:");
    QLineEdit* line = new QLineEdit;
    QTextEdit* text = new QTextEdit;
    QSpinBox* spin = new QSpinBox;

    RowDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        auto* row = new QHBoxLayout;
        row->addWidget(first);
        // The stretch pushes the two buttons to opposite ends, so mirroring visibly swaps their x
        // positions.
        row->addStretch();
        row->addWidget(last);
        layout->addLayout(row);
        layout->addWidget(label);
        layout->addWidget(line);
        layout->addWidget(text);
        layout->addWidget(spin);
        // Gives the row enough width for the stretch to separate the buttons.
        dialog.resize(320, 240);
    }
};

TEST_F(LangWidgetsTest, RightToLeftMirrorsTheDialogButNotItsEdits) {
    RowDialog d;
    CManageWnd::ChangeLayOutRTLAllChildren(&d.dialog);
    // Shown and exposed so the layout has placed the buttons before their x positions are
    // compared.
    d.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));

    EXPECT_EQ(d.dialog.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.first->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.label->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.spin->layoutDirection(), Qt::RightToLeft);
    // The row is mirrored: the first button now stands at the right.
    EXPECT_GT(d.first->x(), d.last->x());

    // Edits keep their left-to-right layout but read from the right.
    for (QLineEdit* line : {d.line, d.spin->findChild<QLineEdit*>()}) {
        // The spin box's own inner line edit is checked like the plain one; a null from findChild
        // stops the test.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->layoutDirection(), Qt::LeftToRight);
        EXPECT_TRUE(line->alignment() & Qt::AlignRight);
    }
    EXPECT_EQ(d.text->layoutDirection(), Qt::LeftToRight);
    // The document's default text option carries the right-to-left direction, not the widget.
    EXPECT_EQ(d.text->document()->defaultTextOption().textDirection(), Qt::RightToLeft);

    // What the user types still arrives in typing order.
    d.line->setFocus();
    // keyClicks sends one key event per character, mixing digits, a space and letters.
    QTest::keyClicks(d.line, "12 ab");
    EXPECT_EQ(d.line->text(), "12 ab");

    // Both helpers must accept a null widget.
    CManageWnd::ChangeLayOutRTL(nullptr);
    CManageWnd::ChangeLayOutRTLAllChildren(nullptr);
}

TEST_F(LangWidgetsTest, RightToLeftOnOneWidgetLeavesItsSiblings) {
    RowDialog d;
    // Only the widget given changes direction; its siblings and the dialog stay left to right.
    CManageWnd::ChangeLayOutRTL(d.first);
    EXPECT_EQ(d.first->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.last->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(d.dialog.layoutDirection(), Qt::LeftToRight);
    // A line edit handled alone gets the same treatment as in the whole-tree walk: left-to-right
    // layout with right alignment.
    CManageWnd::ChangeLayOutRTL(d.line);
    EXPECT_EQ(d.line->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(d.line->alignment() & Qt::AlignRight);
}

}  // namespace
