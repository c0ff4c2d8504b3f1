// Cursor, selection, mouse, in-place editing and undo, driven through the
// real view with key and mouse events on the sample department file:
// field 0 the department number (decimal, not editable), 1 the name (text,
// 16), 2 the price (decimal, 8), 3 the status (bit, 4, mask ff30), 4 the tax
// status (upper-case hexadecimal, 2, mask 0F), 5 the group link
// (hexadecimal, 2, mask 3f), 6 the barcode (upper-case hexadecimal, 13).

#include "EditorTestSupport.h"
#include "ui/CCaret.h"
#include "ui/CMainFrame.h"
#include "ui/CPgmeditApp.h"
#include "ui/CPgmeditView.h"
#include "ui/CTxtWnd.h"
#include "ui/Messages.h"

#include "pgmedit/CPgmeditDoc.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace {

using pgmedit::testing::answeringMessages;

namespace fs = std::filesystem;
using testsupport::Sandbox;

enum Field { kNumber = 0, kName, kPrice, kStatus, kTax, kGroup, kBarcode };

class EditingTest : public pgmedit::testing::SampleInstallationTest {
protected:
    void TearDown() override {
        app.reset();
        platform::codepage::setSystemCodePage(1252);
    }
    fs::path file() const { return mainte() / fileName; }
    void start() {
        app = std::make_unique<CPgmeditApp>(std::vector<std::string>{file().string()});
        ASSERT_EQ(app->InitInstance(), 1);
        // A message box a test does not expect must not hang it.
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    unexpectedBoxes << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        boxCloser.start(200);
        app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
        grid().setFocus();
        QApplication::processEvents();
        original = Sandbox::readFile(file());
    }
    CTxtWnd& grid() { return *app->View()->Grid(); }
    CPgmeditDoc& doc() { return *app->Document(); }
    std::string stored(int r, int f) {
        std::string out;
        doc().GetStoredText(r, f, out);
        return out;
    }
    // Where key events go: the editor when one is open, else the grid.
    QWidget* target() { return grid().Editor() ? static_cast<QWidget*>(grid().Editor()) : &grid(); }
    // Plain characters are typed; {Name} is a key: Enter Esc Ins Left Right
    // Up Down Home End BS Del Tab.
    void keys(const QString& sequence) {
        static const std::map<QString, Qt::Key> named = {
            {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},  {"Ins", Qt::Key_Insert},
            {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},    {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
            {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},  {"Tab", Qt::Key_Tab},
            {"PgDn", Qt::Key_PageDown}};
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            if (sequence[i] == '{') {
                const qsizetype end = sequence.indexOf('}', i);
                QTest::keyClick(target(), named.at(sequence.mid(i + 1, end - i - 1)));
                i = end;
            } else {
                typeChar(sequence[i]);
            }
        }
    }
    void typeChar(QChar c) {
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target(), &release);
    }
    QPoint cellPoint(int record, int field, int position) {
        const auto p = grid().GetCaretPoint(record, field, position);
        return {p.x + grid().Layout().charWidth() / 2, p.y + 3};
    }
    // Every record line keeps its length and its commas and quotes.
    void expectLayoutKept() {
        const std::string now(doc().GetBlock());
        ASSERT_EQ(now.size(), original.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (original[i] == ',' || original[i] == '"' || original[i] == '\r' ||
                original[i] == '\n') {
                ASSERT_EQ(now[i], original[i]) << "byte " << i;
            }
        }
    }

    std::string fileName = "FILE020P.TXT";
    std::unique_ptr<CPgmeditApp> app;
    std::string original;
    QTimer boxCloser;
    QStringList unexpectedBoxes;
};

struct EditCase {
    const char* name;
    int field;
    int record;
    int position;
    const char* keys;
    const char* stored;  // the value afterwards
    int beeps;
};

class EditCaseTest : public EditingTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCaseTest, KeysOnTheGridStoreTheValue) {
    const auto& c = GetParam();
    start();
    grid().SetCursor(c.record, c.field, c.position);
    const int beeps = pgmedit::ui::beepCount();
    keys(QString::fromLatin1(c.keys));
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(stored(c.record, c.field), c.stored);
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, c.beeps);
    EXPECT_TRUE(unexpectedBoxes.isEmpty()) << unexpectedBoxes.join(",").toStdString();
    expectLayoutKept();
}

INSTANTIATE_TEST_SUITE_P(
    Types, EditCaseTest,
    ::testing::Values(
        // Typing on a cell opens the editor with that character.
        EditCase{"TextOverwrite", kName, 0, 0, "XY{Enter}", "XYEAD           ", 0},
        EditCase{"TextInsert", kName, 0, 0, "{Ins}XY{Enter}", "XYBREAD         ", 0},
        EditCase{"TextRefusesCommaAndQuote", kName, 0, 0, "A,\"B{Enter}", "ABEAD           ", 2},
        EditCase{"TextEscapeStoresNothing", kName, 0, 0, "XYZ{Esc}", "BREAD           ", 0},
        // The caret stays under the same digit: grid position 7 is the 5.
        EditCase{"DecimalCaretShift", kPrice, 0, 7, "9{Enter}", "00000129", 0},
        EditCase{"DecimalDigitsOnly", kPrice, 0, 7, "a9-{Enter}", "00000129", 2},
        EditCase{"DecimalEmptied", kPrice, 0, 0, "{Enter}{End}{BS}{BS}{BS}{Enter}", "00000000", 0},
        EditCase{"DecimalInsertKeepsTheLastDigits", kPrice, 0, 0, "{Ins}{Enter}{End}123456{Enter}",
                 "25123456", 0},
        EditCase{"UpperHexThroughMask", kTax, 0, 0, "1f{Enter}", "0F", 0},
        // Inserted as typed, stored upper case.
        EditCase{"UpperHexInsertStoresUpperCase", kTax, 0, 0, "{Ins}{Enter}{Del}{Del}ab{Enter}",
                 "0B", 0},
        EditCase{"HexThroughMaskLowerCase", kGroup, 0, 0, "FF{Enter}", "3f", 0},
        EditCase{"HexRefusesG", kGroup, 0, 0, "g{Esc}", "01", 1},
        EditCase{"HexNeverGrows", kGroup, 0, 1, "12{Enter}", "01", 1},
        // Enter keeps a typed barcode: only blanks and padding become E.
        EditCase{"BarcodeEnterAtHome", kBarcode, 0, 5, "{Enter}{Home}{Enter}", "2100000000012", 0},
        EditCase{"BarcodeShortValuePadded", kBarcode, 6, 0, "{Enter}{Del}{Del}{Del}12{Enter}",
                 "12EEEEEEEEEEE", 0},
        EditCase{"BarcodeCutValuePadded", kBarcode, 0, 0, "{Enter}{End}{BS}{BS}{BS}{Enter}",
                 "2100000000EEE", 0},
        EditCase{"DownCommitsAndMoves", kName, 0, 0, "Q{Down}", "QREAD           ", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, NotEditableFieldBeepsAndSays) {
    start();
    grid().SetCursor(0, kNumber, 0);
    const int beeps = pgmedit::ui::beepCount();
    const QStringList shown = answeringMessages([&] { keys("{Enter}"); });
    EXPECT_EQ(shown, QStringList{"Cannot edit this field"});
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    EXPECT_FALSE(grid().IsEditing());
}

TEST_F(EditingTest, EnterMovesDownButNotPastTheLastRecord) {
    start();
    const int last = doc().GetRecordCount() - 1;
    grid().SetCursor(3, kName, 4);
    keys("A{Enter}");
    EXPECT_EQ(grid().CurrentRecord(), 4);
    EXPECT_EQ(grid().CaretPosition(), 0);
    grid().SetCursor(last, kName, 0);
    keys("Z{Enter}");
    EXPECT_EQ(grid().CurrentRecord(), last);
    EXPECT_EQ(stored(last, kName)[0], 'Z');
}

TEST_F(EditingTest, KeyboardNavigationThroughTheView) {
    start();
    grid().SetCursor(2, kName, 0);
    keys("{Tab}");
    EXPECT_EQ(grid().CurrentField(), kPrice);
    QTest::keyClick(&grid(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid().CurrentField(), kName);
    keys("{Right}{Right}");
    EXPECT_EQ(grid().CaretPosition(), 2);
    QTest::keyClick(&grid(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid().CursorState().anchor, 2);
    EXPECT_EQ(grid().CursorState().end, 3);
    QTest::keyClick(&grid(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(grid().CursorState().selActive);
    keys("{End}");
    EXPECT_EQ(grid().CurrentRecord(), doc().GetRecordCount() - 1);
    EXPECT_EQ(grid().CurrentField(), 0);
    keys("{Home}{Left}");
    EXPECT_EQ(grid().CurrentRecord(), 0);
    EXPECT_EQ(grid().CaretPosition(), 0);
    keys("{PgDn}");
    EXPECT_GT(grid().CurrentRecord(), 0);
    EXPECT_FALSE(grid().IsEditing());
}

TEST_F(EditingTest, InsertKeyDrivesTheOvrIndicator) {
    start();
    auto* ovr = app->MainFrame()->findChild<QLabel*>("indicatorOVR");
    ASSERT_TRUE(ovr);
    EXPECT_TRUE(ovr->isEnabled());
    keys("{Ins}");
    EXPECT_EQ(app->View()->OverwriteFlag(), 0);
    EXPECT_FALSE(ovr->isEnabled());
    // Insert inside a text editor flips the mode the grid keeps afterwards.
    grid().SetCursor(0, kName, 0);
    keys("{Enter}{Ins}{Esc}");
    EXPECT_EQ(app->View()->OverwriteFlag(), 1);
    EXPECT_TRUE(ovr->isEnabled());
    // In a hexadecimal editor it does not.
    grid().SetCursor(0, kGroup, 0);
    keys("{Enter}{Ins}{Esc}");
    EXPECT_EQ(app->View()->OverwriteFlag(), 1);
}

TEST_F(EditingTest, ShiftJisTextUnderCodePage932) {
    platform::codepage::setSystemCodePage(932);
    start();
    // "AB" + two double-byte characters + "C".
    std::string value =
        "AB\x8a\xbf\x8e\x9a"
        "C";
    doc().SetFieldText(1, kName, value);
    grid().SetCursor(1, kName, 2);
    keys("{Right}");
    EXPECT_EQ(grid().CaretPosition(), 4);  // over the whole character
    keys("{Left}");
    EXPECT_EQ(grid().CaretPosition(), 2);
    grid().SetCursor(0, kName, 3);  // "BREAD": position 3 is fine there
    keys("{Down}");
    EXPECT_EQ(grid().CaretPosition(), 2);  // never between two bytes
    // Overwrite replaces whole characters; a single-byte character over a
    // double-byte one leaves a blank, never half a character.
    keys("x{Enter}");
    EXPECT_EQ(stored(1, kName), std::string("ABx \x8e\x9a"
                                            "C         "));
    grid().SetCursor(1, kName, 1);
    typeChar(QChar(0x6F22));  // a double-byte character over "B" and "x"
    keys("{Enter}");
    const std::string kan = platform::codepage::fromUtf16(u"\u6f22");
    ASSERT_EQ(kan.size(), 2u);
    EXPECT_EQ(stored(1, kName), "A" + kan +
                                    " \x8e\x9a"
                                    "C         ");
    // At the last position a double-byte character does not fit.
    std::string full = "MILKMILKMILKMILK";
    doc().SetFieldText(2, kName, full);
    grid().SetCursor(2, kName, 15);
    const int beeps = pgmedit::ui::beepCount();
    keys("{Enter}");
    typeChar(QChar(0x6F22));
    keys("{Enter}");
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    EXPECT_EQ(stored(2, kName), "MILKMILKMILKMILK");
    expectLayoutKept();
}

TEST_F(EditingTest, PasteInTheEditorGoesThroughTheCharacterRules) {
    start();
    grid().SetCursor(0, kPrice, 0);
    keys("{Enter}{End}");
    QApplication::clipboard()->setText("4,5x\r\n6");
    const int beeps = pgmedit::ui::beepCount();
    QTest::keyClick(grid().Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    keys("{Enter}");
    // Overwrite mode, but paste inserts: "125" + "456", fitted to 8.
    EXPECT_EQ(stored(0, kPrice), "00125456");
    grid().SetCursor(0, kName, 0);
    keys("{Enter}");
    QApplication::clipboard()->setText("A\"B,C");
    QTest::keyClick(grid().Editor(), Qt::Key_V, Qt::ControlModifier);
    keys("{Enter}");
    EXPECT_EQ(stored(0, kName), "ABCBREAD        ");
    expectLayoutKept();
}

TEST_F(EditingTest, ClickOpensTheEditorAndDragSelects) {
    start();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(3, kName, 2));
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().CurrentRecord(), 3);
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 2);
    // A click elsewhere stores and closes.
    keys("ZZ");
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(5, kName, 0));
    EXPECT_EQ(stored(3, kName).substr(0, 5), "CHZZS");
    grid().Editor() ? keys("{Esc}") : void();
    // A drag inside one cell selects characters and opens no editor.
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, kName, 1));
    QTest::mouseMove(grid().viewport(), cellPoint(4, kName, 4));
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, kName, 4));
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(grid().CursorState().anchor, 1);
    EXPECT_EQ(grid().CursorState().end, 4);
    // A double-click on the selection opens no editor either.
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, kName, 2));
    EXPECT_FALSE(grid().IsEditing());
}

TEST_F(EditingTest, RightButtonStoresAnOpenEdit) {
    start();
    grid().SetCursor(0, kName, 0);
    keys("Q");
    ASSERT_TRUE(grid().IsEditing());
    QTest::mousePress(grid().viewport(), Qt::RightButton, {}, cellPoint(2, kPrice, 1));
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(stored(0, kName), "QREAD           ");
    EXPECT_EQ(grid().CurrentRecord(), 2);
    EXPECT_EQ(grid().CurrentField(), kPrice);
}

TEST_F(EditingTest, CopyFieldAndCopyRecordOnlyHighlight) {
    start();
    grid().SetCursor(2, kName, 3);
    std::unique_ptr<QMenu> menu(grid().CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Copy field");
    EXPECT_EQ(menu->actions()[0]->property("cmdId").toInt(), 32000);
    EXPECT_EQ(menu->actions()[1]->text(), "Copy record");
    EXPECT_EQ(menu->actions()[1]->property("cmdId").toInt(), 32001);
    QApplication::clipboard()->setText("untouched");
    menu->actions()[0]->trigger();
    EXPECT_EQ(grid().HighlightModeNow(), CTxtWnd::kFieldHighlight);
    EXPECT_EQ(grid().CursorState().anchor, 0);
    EXPECT_EQ(grid().CursorState().end, 16);
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    // No menu while a highlight is shown.
    bool opened = false;
    QTimer::singleShot(50, [&] {
        if (auto* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, cellPoint(2, kName, 1),
                            grid().viewport()->mapToGlobal(cellPoint(2, kName, 1)));
    QApplication::sendEvent(grid().viewport(), &event);
    QTest::qWait(100);
    EXPECT_FALSE(opened);
    // The right button ends the field highlight.
    QTest::mousePress(grid().viewport(), Qt::RightButton, {}, cellPoint(2, kName, 1));
    EXPECT_EQ(grid().HighlightModeNow(), CTxtWnd::kNoHighlight);
    menu->actions()[1]->trigger();
    EXPECT_EQ(grid().HighlightModeNow(), CTxtWnd::kRecordHighlight);
    EXPECT_EQ(grid().RecordPastePending(), 1);
    // A left click ends the record highlight; the paste stays pending.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, kPrice, 1));
    EXPECT_EQ(grid().HighlightModeNow(), CTxtWnd::kNoHighlight);
    EXPECT_EQ(grid().RecordPastePending(), 1);
}

TEST_F(EditingTest, UndoAndRedoWithTheKeys) {
    start();
    grid().SetCursor(0, kName, 0);
    keys("X{Enter}");
    grid().SetCursor(5, kPrice, 7);
    keys("7{Enter}");
    EXPECT_TRUE(doc().IsModified());
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(5, kPrice), "00000750");
    EXPECT_EQ(grid().CurrentRecord(), 5);
    EXPECT_EQ(grid().CurrentField(), kPrice);
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(0, kName), "BREAD           ");
    EXPECT_EQ(grid().CurrentRecord(), 0);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(app->MainFrame()->Action(CMainFrame::kCmdSave)->isEnabled());
    EXPECT_EQ(std::string(doc().GetBlock()), original);
    QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(stored(0, kName), "XREAD           ");
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stored(5, kPrice), "00000757");
    EXPECT_FALSE(app->MainFrame()->Action(CMainFrame::kCmdRedo)->isEnabled());
    EXPECT_TRUE(app->MainFrame()->Action(CMainFrame::kCmdUndo)->isEnabled());
}

TEST_F(EditingTest, SaveWhileEditingStoresWhatEnterWould) {
    start();
    grid().SetCursor(6, kBarcode, 0);
    keys("{Enter}{Del}{Del}{Del}12");
    ASSERT_TRUE(grid().IsEditing());
    QTest::keyClick(grid().Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(doc().IsModified());
    const std::string saved = Sandbox::readFile(file());
    EXPECT_NE(saved.find("\"12EEEEEEEEEEE\""), std::string::npos);
    EXPECT_EQ(saved.size(), original.size());
    // Undo after the save: modified again; redo: back to the saved state.
    keys("{Esc}");
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc().IsModified());
    QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(doc().IsModified());
}

}  // namespace

namespace {

TEST_F(EditingTest, FocusBackOnTheGridStoresABarcodeEdit) {
    start();
    grid().SetCursor(6, kBarcode, 0);
    keys("{Enter}{Del}{Del}{Del}12");
    ASSERT_TRUE(grid().IsEditing());
    grid().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(stored(6, kBarcode), "12EEEEEEEEEEE");
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_TRUE(grid().Editor()->hasFocus());
}

TEST_F(EditingTest, ZoomStoresTheEditAndOpensTheEditorAgain) {
    start();
    grid().SetCursor(1, kName, 0);
    keys("W");
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    EXPECT_EQ(stored(1, kName), "WASTRY          ");
    ASSERT_TRUE(grid().IsEditing());
    const auto cell = grid().GetCellRect(1, kName);
    EXPECT_EQ(grid().Editor()->geometry().left(), cell.left);
    keys("{Esc}");
}

// Zooming keeps the open editor's selection and caret, in a decimal editor
// (whose caret counts from the first digit shown) too.
TEST_F(EditingTest, ZoomKeepsTheEditorsSelection) {
    start();
    grid().SetCursor(0, kPrice, 7);  // "125", caret under the 5
    keys("{Enter}");
    ASSERT_EQ(grid().Editor()->Buffer().caret(), 2);
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 2);
    keys("{Esc}");
    grid().SetCursor(1, kName, 1);
    keys("{Enter}");
    QTest::keyClick(grid().Editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid().Editor(), Qt::Key_Right, Qt::ShiftModifier);
    app->MainFrame()->Action(CMainFrame::kCmdZoomUp)->trigger();
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().Editor()->Buffer().selectionStart(), 1);
    EXPECT_EQ(grid().Editor()->Buffer().selectionEnd(), 3);
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 3);
    keys("{Esc}");
}

}  // namespace

namespace {

TEST_F(EditingTest, AnySequenceOfEditsAndUndosSavesWholeRecordLines) {
    start();
    std::mt19937 rng(11);
    const QString typed[] = {"12", "ab,\"9", "{Ins}xyz", "{BS}{BS}7", "{Del}f", "{End}1234567890"};
    for (int i = 0; i < 30; ++i) {
        const int op = static_cast<int>(rng() % 5);
        if (op == 3) {
            QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
        } else if (op == 4) {
            QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
        } else {
            grid().SetCursor(static_cast<int>(rng() % 8), 1 + static_cast<int>(rng() % 6),
                             static_cast<int>(rng() % 4));
            keys("{Enter}" + typed[rng() % std::size(typed)] + "{Enter}");
        }
        ASSERT_FALSE(grid().IsEditing());
        expectLayoutKept();
    }
    QTest::keyClick(&grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Sandbox::readFile(file()), std::string(doc().GetBlock()));
    while (grid().CanUndo()) QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(std::string(doc().GetBlock()), original);
    EXPECT_TRUE(unexpectedBoxes.isEmpty());
}

}  // namespace

namespace {

TEST_F(EditingTest, DraggingNeverEndsInsideADoubleByteCharacter) {
    platform::codepage::setSystemCodePage(932);
    start();
    std::string value =
        "AB\x8a\xbf"
        "CD";
    doc().SetFieldText(2, kName, value);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(2, kName, 0));
    QTest::mouseMove(grid().viewport(), cellPoint(2, kName, 3));  // the trail byte
    EXPECT_LT(grid().CursorState().end, 1);
    EXPECT_NE(grid().CaretPosition(), 3);
    QTest::mouseMove(grid().viewport(), cellPoint(2, kName, 4));
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(2, kName, 4));
    EXPECT_EQ(grid().CursorState().anchor, 0);
    EXPECT_EQ(grid().CursorState().end, 4);
    EXPECT_FALSE(grid().IsEditing());
    // A click inside the selection keeps it; once it is gone, a click on the
    // trail byte puts the caret on the character's first byte.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(2, kName, 1));
    EXPECT_FALSE(grid().IsEditing());
    keys("{Left}");
    EXPECT_FALSE(grid().CursorState().selActive);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(2, kName, 3));
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 2);
    keys("{Esc}");
}

}  // namespace

namespace {

// Outside text fields a double-byte character is refused with two beeps
// (its first byte, then its second) and changes nothing.
TEST_F(EditingTest, DoubleByteIntoHexOrDecimalBeepsTwice) {
    platform::codepage::setSystemCodePage(932);
    start();
    for (const int field : {kGroup, kPrice, kTax}) {
        const std::string before = stored(0, field);
        grid().SetCursor(0, field, 0);
        const int beeps = pgmedit::ui::beepCount();
        typeChar(QChar(0x6F22));
        ASSERT_TRUE(grid().IsEditing());
        EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 2) << field;
        keys("{Enter}");
        EXPECT_EQ(stored(0, field), before) << field;
    }
    // Text composed by an input method reaches the editor as typing does.
    grid().SetCursor(0, kName, 0);
    keys("{Enter}");
    QInputMethodEvent composed;
    composed.setCommitString(QString(QChar(0x6F22)));
    QApplication::sendEvent(grid().Editor(), &composed);
    keys("{Enter}");
    EXPECT_EQ(stored(0, kName), platform::codepage::fromUtf16(u"\u6f22") + "EAD           ");
}

// Closing the editor takes the start of its selection as the grid's caret
// position as it stands; for a decimal field that is a position in the value
// without its leading zeros.
TEST_F(EditingTest, ClosingTakesTheEditorsSelectionStart) {
    start();
    grid().SetCursor(0, kPrice, 7);  // "00000125": under the 5
    keys("{Enter}");
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().Editor()->Text(), "125");
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 2);
    keys("{Esc}");
    EXPECT_EQ(grid().CaretPosition(), 2);
    grid().SetCursor(0, kPrice, 4);  // left of the first digit: caret 0
    keys("{Enter}");
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 0);
    keys("{End}{Up}");
    EXPECT_EQ(grid().CurrentRecord(), 0);
    EXPECT_EQ(grid().CaretPosition(), 3);
    // A selection made left to right: its start, not the caret.
    grid().SetCursor(1, kName, 0);
    keys("{Enter}{Right}");
    QTest::keyClick(grid().Editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid().Editor(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 3);
    keys("{Esc}");
    EXPECT_EQ(grid().CaretPosition(), 1);
    // A text editor's caret past the trimmed value ends at the value's end.
    grid().SetCursor(1, kName, 12);
    keys("{Enter}{Esc}");
    EXPECT_EQ(grid().CaretPosition(), 6);  // "PASTRY"
}

// A function key is a key with no character that opens the editor all the
// same (and is refused like any other on a field that cannot be edited).
TEST_F(EditingTest, FunctionKeyOpensTheEditor) {
    start();
    grid().SetCursor(1, kName, 2);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 2);
    keys("{Esc}");
    grid().SetCursor(0, kNumber, 0);
    const int beeps = pgmedit::ui::beepCount();
    const QStringList shown = answeringMessages([&] { QTest::keyClick(&grid(), Qt::Key_F5); });
    EXPECT_EQ(shown, QStringList{"Cannot edit this field"});
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    // F10 belongs to the menu bar.
    grid().SetCursor(1, kName, 2);
    QTest::keyClick(&grid(), Qt::Key_F10);
    EXPECT_FALSE(grid().IsEditing());
    // Keys such as Delete or Backspace on a closed cell do nothing.
    grid().SetCursor(1, kName, 2);
    keys("{Del}{BS}");
    EXPECT_FALSE(grid().IsEditing());
    EXPECT_EQ(stored(1, kName), "PASTRY          ");
}

// Clicks on the open editor belong to it: the left button moves its caret,
// the right button opens its own menu; neither stores nor closes.
TEST_F(EditingTest, ClicksOnTheEditorStayInIt) {
    start();
    grid().SetCursor(0, kName, 0);
    keys("X");
    ASSERT_TRUE(grid().IsEditing());
    CCaret* editor = grid().Editor();
    const int cw = grid().Layout().charWidth();
    const QPoint third(editor->TextOrigin() + 3 * cw + 1, editor->height() / 2);
    QTest::mouseClick(editor, Qt::LeftButton, {}, third);
    ASSERT_EQ(grid().Editor(), editor);
    EXPECT_EQ(editor->Buffer().caret(), 3);
    EXPECT_EQ(stored(0, kName), "BREAD           ");
    keys("Y");
    EXPECT_EQ(editor->Text(), "XREYD");
    QTest::mousePress(editor, Qt::RightButton, {}, third);
    QString opened;
    QTimer::singleShot(50, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = popup->objectName();
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, third, editor->mapToGlobal(third));
    QApplication::sendEvent(editor, &event);
    QTest::qWait(100);
    EXPECT_EQ(opened, "editorMenu");
    ASSERT_EQ(grid().Editor(), editor);
    EXPECT_EQ(stored(0, kName), "BREAD           ");
    // A drag over the editor selects; a double-click takes the word.
    QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(editor->TextOrigin() + 1, third.y()));
    QTest::mouseMove(editor, third);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, third);
    EXPECT_EQ(editor->Buffer().selectionStart(), 0);
    EXPECT_EQ(editor->Buffer().selectionEnd(), 3);
    QTest::mouseDClick(editor, Qt::LeftButton, {}, third);
    EXPECT_EQ(editor->Buffer().selectionStart(), 0);
    EXPECT_EQ(editor->Buffer().selectionEnd(), 5);
    keys("{Esc}");
    EXPECT_EQ(stored(0, kName), "BREAD           ");
}

// A hexadecimal value stands right-aligned in its editor, like a decimal one.
TEST_F(EditingTest, HexadecimalEditorIsRightAligned) {
    start();
    grid().SetCursor(0, kGroup, 0);
    keys("{Enter}");
    ASSERT_TRUE(grid().IsEditing());
    const int full = grid().Editor()->TextOrigin();
    keys("{Del}");
    EXPECT_EQ(grid().Editor()->TextOrigin(), full + grid().Layout().charWidth());
    keys("{Esc}");
}

}  // namespace

namespace {

// A click beside every cell (the row's leading blank) hits no cell: the
// release opens the editor where the cursor stands.
TEST_F(EditingTest, ClickBesideTheCellsOpensTheEditorAtTheCursor) {
    start();
    grid().SetCursor(2, kName, 3);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, QPoint(1, cellPoint(4, kName, 0).y()));
    ASSERT_TRUE(grid().IsEditing());
    EXPECT_EQ(grid().CurrentRecord(), 2);
    EXPECT_EQ(grid().CurrentField(), kName);
    EXPECT_EQ(grid().Editor()->Buffer().caret(), 3);
    keys("{Esc}");
}

}  // namespace

namespace {

// "Copy field" lights the field through its selection; a left click clears
// that selection, and then no cell is lit although the mode lasts.
TEST_F(EditingTest, FieldHighlightShowsOnlyThroughItsSelection) {
    start();
    const auto& layout = grid().Layout();
    auto lit = [&](int record) {
        const QImage image = grid().viewport()->grab().toImage();
        const QPoint blank(layout.textX(kName) + 10 * layout.charWidth() + layout.charWidth() / 2,
                           layout.rowY(record) + layout.rowHeight() / 2);
        return image.pixelColor(blank) == grid().palette().color(QPalette::Highlight);
    };
    grid().SetCursor(2, kName, 3);
    grid().OnCopyField();
    EXPECT_TRUE(lit(2));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(4, kName, 1));
    keys("{Esc}");
    EXPECT_EQ(grid().HighlightModeNow(), CTxtWnd::kFieldHighlight);
    EXPECT_EQ(grid().CurrentRecord(), 4);
    EXPECT_FALSE(lit(4));
    EXPECT_FALSE(lit(2));
    // The grid's caret stays visible while a record is highlighted.
    grid().OnCopyRecord();
    ASSERT_TRUE(grid().hasFocus());
    const auto caret = grid().GetCaretPoint(4, kName, grid().CaretPosition());
    const QImage image = grid().viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(caret.x, caret.y + 2), grid().palette().color(QPalette::Text));
}

}  // namespace

namespace {

// A key the cursor cannot follow (Up on the first record, Left at the very
// start, Down on the last, Right at the very end) moves and scrolls nothing.
TEST_F(EditingTest, AKeyTheCursorCannotFollowScrollsNothing) {
    fileName = "FILE021P.TXT";  // more records than the grid shows
    start();
    auto* bar = grid().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3);
    grid().SetCursor(0, 0, 0);
    bar->setValue(3);
    keys("{Up}{Left}");
    EXPECT_EQ(grid().Layout().vScroll(), 3);
    EXPECT_EQ(grid().CurrentRecord(), 0);
    EXPECT_EQ(grid().CaretPosition(), 0);
    const int last = doc().GetRecordCount() - 1;
    const int lastField = doc().GetFieldCount() - 1;
    grid().SetCursor(last, lastField, doc().GetFieldWidth(lastField));
    bar->setValue(0);
    keys("{Down}{Right}");
    EXPECT_EQ(grid().Layout().vScroll(), 0);
    EXPECT_EQ(grid().CurrentRecord(), last);
    EXPECT_FALSE(grid().IsEditing());
}

}  // namespace

namespace {

// When a larger window leaves less to scroll, the scroll position moves and
// the open editor moves with its cell.
TEST_F(EditingTest, TheEditorFollowsItsCellWhenTheGridIsRefitted) {
    fileName = "FILE021P.TXT";
    start();
    auto* bar = grid().verticalScrollBar();
    bar->setValue(bar->maximum());
    const int scrolled = grid().Layout().vScroll();
    const int record = scrolled + 1;
    grid().SetCursor(record, 1, 0);
    keys("{Enter}");
    ASSERT_TRUE(grid().IsEditing());
    app->MainFrame()->resize(app->MainFrame()->width(), app->MainFrame()->height() + 200);
    QApplication::processEvents();
    ASSERT_LT(grid().Layout().vScroll(), scrolled);  // the rows moved down
    const auto cell = grid().GetCellRect(record, 1);
    EXPECT_EQ(grid().Editor()->geometry().left(), cell.left);
    EXPECT_LE(grid().Editor()->geometry().top(), cell.top - 1);
    EXPECT_GE(grid().Editor()->geometry().top(), cell.top - 2);
    keys("{Esc}");
}

}  // namespace
