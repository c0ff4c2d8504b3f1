// The dialogs' field control on its own: typed through real key events.

#include "ui/CTxtEdit.h"
#include "ui/Messages.h"

#include "platform/codepage.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TxtEditTest : public testsupport::SandboxTest {
protected:
    void TearDown() override { platform::codepage::setSystemCodePage(1252); }
    void type(const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
    }
    CTxtEdit edit;
};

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
    const int beeps = pgmedit::ui::beepCount();
    type(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(pgmedit::ui::beepCount() - beeps, c.beeps);
}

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
    edit.SetText(
        "A\x8a\xbf"
        "B");
    edit.SetCaret(0);
    type(QString(QChar(0x6F22)));
    const std::string kan = platform::codepage::fromUtf16(u"\u6f22");
    EXPECT_EQ(edit.Text(), kan + " B");
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(edit.Caret(), 3);
}

}  // namespace
