// The dialogs' field control on its own: typed through real key events.

#include "ui/CTxtEdit.h"
#include "ui/Messages.h"

#include "platform/codepage.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Works on a CTxtEdit that stands alone. TearDown sets the code page back because some tests
// switch to 932.
class TxtEditTest : public testsupport::SandboxTest {
protected:
    void TearDown() override { platform::codepage::setSystemCodePage(1252); }
    void type(const QString& text) {
        for (QChar c : text) {
            // The key code is 0 and only the text is set, so each character goes through the
            // control's character handling and not through a key binding.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
    }
    CTxtEdit edit;
};

// One typing case: type and width go to SetTypeWidth, then start and caret set the initial state.
// typed is sent character by character. text is the expected result and beeps is how many
// characters must be refused.
struct DialogCase {
    const char* name;
    int type;
    int width;
    const char* start;
    int caret;
    const char* typed;
    const char* text;
    int beeps;
};

class DialogCaseTest : public TxtEditTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogCaseTest, TypedCharacters) {
    const auto& c = GetParam();
    edit.SetTypeWidth(c.type, c.width);
    edit.SetText(c.start);
    edit.SetCaret(c.caret);
    // Beeps are counted as a difference, since the counter keeps running across tests.
    const int beeps = pgmedit::ui::beepCount();
    type(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, c.beeps);
}

// Traces: "aF12" on "0000" refuses a and F (2 beeps), then 1 and 2 overwrite the first two places.
// In "AB" at caret 1, x overwrites B, and y and z are refused at the end. "ag" gives A from a and
// refuses g.
INSTANTIATE_TEST_SUITE_P(Types, DialogCaseTest,
                         ::testing::Values(
                             // A decimal value takes 0-9 only: neither upper nor lower a-f.
                             DialogCase{"DecimalDigitsOnly", 3, 4, "0000", 0, "aF12", "1200", 2},
                             DialogCase{"OverwriteNeverLengthens", 2, 8, "AB", 1, "xyz", "Ax", 2},
                             DialogCase{"TextRefusesSeparators", 2, 8, "ABCD", 0, ",\"Q", "QBCD",
                                        2},
                             DialogCase{"UpperHex", 5, 2, "00", 0, "ag", "A0", 1},
                             // Bit field without masks: any digit, always overwriting.
                             DialogCase{"BitWithoutMasks", 4, 2, "00", 0, "f3", "F3", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TxtEditTest, BitDigitCheckThroughTheMasks) {
    edit.SetTypeWidth(4, 2);
    // With the second list at 1,1, both typed F's are taken but stored as 7 and 1. With 0,0
    // further down, the first F is refused with a beep and 9 then fills the first place, giving
    // "90".
    edit.SetBitMasks({"1", "0111"}, {1, 1});
    edit.SetText("00");
    edit.SetCaret(0);
    type("FF");
    EXPECT_EQ(edit.Text(), "71");
    edit.SetBitMasks({"1", "0111"}, {0, 0});
    edit.SetText("00");
    edit.SetCaret(0);
    const int beeps = pgmedit::ui::beepCount();
    type("F9");
    EXPECT_EQ(edit.Text(), "90");
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    // Backspace and Delete do nothing in a bit field.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.Text(), "90");
}

// Right after SetTypeWidth the control overwrites. Insert clears the overwrite flag and sets the
// insert flag, so x then goes between A and B.
TEST_F(TxtEditTest, InsertFlipsBothFlags) {
    edit.SetTypeWidth(2, 6);
    EXPECT_EQ(edit.GetOverwrite(), 1);
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_EQ(edit.GetOverwrite(), 0);
    EXPECT_EQ(edit.GetInsertFlag(), 1);
    edit.SetText("AB");
    edit.SetCaret(1);
    type("x");
    EXPECT_EQ(edit.Text(), "AxB");
}

TEST_F(TxtEditTest, DoubleByteCharactersStayWhole) {
    platform::codepage::setSystemCodePage(932);
    edit.SetTypeWidth(2, 6);
    // Four bytes: A, a double-byte character, then B.
    edit.SetText(
        "A\x8a\xbf"
        "B");
    edit.SetCaret(0);
    // The typed character takes two bytes at caret 0. It covers A and the lead byte of the old
    // pair, and the pair's orphaned second byte becomes a blank. That gives the new character,
    // then " B", with the caret moving to 3 just past the blank.
    type(QString(QChar(0x6F22)));
    const std::string kan = platform::codepage::fromUtf16(u"\u6f22");
    EXPECT_EQ(edit.Text(), kan + " B");
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(edit.Caret(), 3);
}

TEST_F(TxtEditTest, ACharacterFirstDropsTheSelection) {
    edit.SetTypeWidth(6, 4);
    edit.SetText("1234");
    edit.SetCaret(0);
    // Selects "12" with the caret at 2.
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    const int beeps = pgmedit::ui::beepCount();
    type("g");  // refused, but the selection is gone all the same
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
    EXPECT_EQ(edit.Caret(), 2);
    type("a");  // overwrites at the caret instead of replacing "12"
    EXPECT_EQ(edit.Text(), "12a4");
}

// The right button opens the control's edit menu, except in a bit field.
TEST_F(TxtEditTest, RightButtonMenuExceptInABitField) {
    edit.show();
    auto menuOpens = [this] {
        QString opened;
        QTimer::singleShot(50, [&opened] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup->objectName();
                popup->close();
            }
        });
        const QPoint at(4, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
        QApplication::sendEvent(&edit, &event);
        QTest::qWait(100);
        return opened;
    };
    edit.SetTypeWidth(2, 6);
    edit.SetText("ABCD");
    EXPECT_EQ(menuOpens(), "txtEditMenu");
    edit.SetTypeWidth(4, 2);
    edit.SetText("00");
    EXPECT_EQ(menuOpens(), "");
    // The menu's commands work on the control's own text.
    edit.SetTypeWidth(2, 6);
    edit.SetText("ABCD");
    // CreateEditMenu returns a new menu, held here so that it is deleted. Action 5 is Select All
    // and action 1 is Copy.
    std::unique_ptr<QMenu> menu(edit.CreateEditMenu());
    ASSERT_EQ(menu->actions().size(), 6);  // with one separator
    menu->actions()[5]->trigger();         // Select All
    std::unique_ptr<QMenu> again(edit.CreateEditMenu());
    again->actions()[1]->trigger();  // Copy
    EXPECT_EQ(QApplication::clipboard()->text(), "ABCD");
}

// Ctrl+V: a bit field ignores it; other types paste at the caret after
// dropping the selection, like any character.
TEST_F(TxtEditTest, CtrlVPastesAtTheCaretExceptInABitField) {
    QApplication::clipboard()->setText("3");
    edit.SetTypeWidth(4, 2);
    edit.SetText("12");
    edit.SetCaret(0);
    const int beeps = pgmedit::ui::beepCount();
    // In a bit field, Ctrl+V changes nothing and does not beep.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "12");
    EXPECT_EQ(pgmedit::ui::beepCount(), beeps);
    QApplication::clipboard()->setText("x");
    edit.SetTypeWidth(2, 6);
    edit.SetText("ABCD");
    edit.SetCaret(1);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    // The two Shift+Right presses leave the caret at 3. The selection is dropped and the pasted x
    // is inserted there, so "ABCD" becomes "ABCxD" with the caret at 4.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "ABCxD");
    EXPECT_EQ(edit.Caret(), 4);
}

// Text composed by an input method goes through the same rules as typing.
TEST_F(TxtEditTest, ComposedTextIsTyped) {
    platform::codepage::setSystemCodePage(932);
    edit.SetTypeWidth(2, 6);
    edit.SetText("ABCD");
    edit.SetCaret(0);
    QInputMethodEvent composed;
    // Under code page 932 the committed character takes two bytes and overwrites A and B, leaving
    // "CD".
    composed.setCommitString(QString(QChar(0x6F22)));
    QApplication::sendEvent(&edit, &composed);
    EXPECT_EQ(edit.Text(), platform::codepage::fromUtf16(u"\u6f22") + "CD");
    edit.SetTypeWidth(3, 4);
    edit.SetText("0000");
    edit.SetCaret(0);
    const int beeps = pgmedit::ui::beepCount();
    QInputMethodEvent digits;
    // The commit string is checked one character at a time like typing: x is refused with one
    // beep, and 1 and 2 overwrite the first two digits.
    digits.setCommitString("1x2");
    QApplication::sendEvent(&edit, &digits);
    EXPECT_EQ(edit.Text(), "1200");
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, 1);
}

}  // namespace
