// The shared edit controls and buttons, driven with real keystrokes.

#include "uibase/ui/CColorButton.h"
#include "uibase/ui/CEcrEdit.h"
#include "uibase/ui/CNumEdit.h"
#include "uibase/ui/CPerEdit.h"
#include "uibase/ui/UiBeep.h"
#include "uibase/ui/WindowFunctions.h"

#include "testsupport/Sandbox.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::SandboxTest;

// Types `keys` into `edit` one keystroke at a time; the beeps they caused.
int typeInto(QLineEdit& edit, const QString& keys) {
    const int before = uibase::ui::BeepCount();
    edit.setFocus();
    for (const QChar c : keys) {
        // keyClick takes a single char, so only ASCII characters are typed as keys.
        if (c.unicode() < 0x80)
            QTest::keyClick(&edit, c.toLatin1());
        else  // no key of its own on the test keyboard: the text alone
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // BeepCount is shared by the whole process, so the difference from before counts only the
    // beeps of these keystrokes.
    return uibase::ui::BeepCount() - before;
}

// A typing case: the keys typed, the text the edit then shows, and the beeps expected.
struct TypedRate {
    const char* keys;
    const char* shown;
    int beeps;
};

class PerEditTyping : public SandboxTest, public ::testing::WithParamInterface<TypedRate> {};

// SetDigits(4, 4) allows four integer and four decimal digits.
TEST_P(PerEditTyping, RefusesWhatIsNotARateWithABeep) {
    const TypedRate& c = GetParam();
    CPerEdit edit;
    edit.SetDigits(4, 4);
    edit.show();
    EXPECT_EQ(typeInto(edit, QString::fromLatin1(c.keys)), c.beeps) << c.keys;
    EXPECT_EQ(edit.text().toStdString(), c.shown) << c.keys;
}

// For "1.2.3" the second point is refused and the 3 becomes a second decimal, giving "1.23" with
// one beep. "12345" loses its fifth integer digit. A lone "." is accepted without a beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerEditTyping,
    ::testing::Values(TypedRate{"8.5", "8.5", 0}, TypedRate{"9999.9999", "9999.9999", 0},
                      TypedRate{"a", "", 1}, TypedRate{"1x2", "12", 1},
                      TypedRate{"1.2.3", "1.23", 1}, TypedRate{"12345", "1234", 1},
                      TypedRate{"1.23456", "1.2345", 1}, TypedRate{"-5", "5", 1},
                      TypedRate{" 5", "5", 1}, TypedRate{"5,5", "55", 1}, TypedRate{".", ".", 0}));

// A nullopt value means GetPercent must return 0 and leave its output untouched.
struct RateValue {
    const char* text;
    std::optional<int32_t> value;
};

class PerEditValue : public SandboxTest, public ::testing::WithParamInterface<RateValue> {};

// The -7 sentinel shows whether a failed call wrote the output. The value is the rate times 10^4
// for four decimals: "12" gives 120000 and ".5" gives 5000.
TEST_P(PerEditValue, GetPercentTakesOnlyARate) {
    const RateValue& c = GetParam();
    CPerEdit edit;
    edit.SetDigits(4, 4);
    edit.setText(QString::fromLatin1(c.text));
    int32_t value = -7;
    EXPECT_EQ(edit.GetPercent(value), c.value ? 1 : 0) << c.text;
    EXPECT_EQ(value, c.value.value_or(-7)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PerEditValue,
                         ::testing::Values(RateValue{"", std::nullopt},
                                           RateValue{".", std::nullopt}, RateValue{"12", 120000},
                                           RateValue{"12.", 120000}, RateValue{".5", 5000},
                                           RateValue{"0", 0}, RateValue{"8.0000", 80000},
                                           RateValue{"9999.9999", 99999999},
                                           // set by program, not typed: still refused
                                           RateValue{"12345", std::nullopt},
                                           RateValue{"1.2.3", std::nullopt},
                                           RateValue{"-1", std::nullopt}));

// With four decimals, SetPercent(5) shows "0.0005". 100000000 would need five integer digits and
// is refused, and a refused value leaves the edit empty.
TEST_F(SandboxTest, PerEditShowsAValueWithAllItsDecimalsAndRefusesOneThatDoesNotFit) {
    CPerEdit edit;
    edit.SetDigits(4, 4);
    EXPECT_EQ(edit.SetPercent(80000), 1);
    EXPECT_EQ(edit.text(), "8.0000");
    EXPECT_EQ(edit.SetPercent(5), 1);
    EXPECT_EQ(edit.text(), "0.0005");
    EXPECT_EQ(edit.SetPercent(100000000), 0);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.SetPercent(-1), 0);
    EXPECT_EQ(edit.text(), "");
    edit.SetTrueValue();  // no valid value left
    EXPECT_EQ(edit.text(), "");
}

// The last valid value comes from SetPercent or from a successful GetPercent. A lone "." fails
// GetPercent, so SetTrueValue restores 80000 as "8.0000".
TEST_F(SandboxTest, PerEditSetTrueValueRestoresTheLastValidValue) {
    CPerEdit edit;
    edit.SetDigits(4, 4);
    edit.show();
    edit.SetPercent(80000);
    edit.selectAll();
    typeInto(edit, ".");
    int32_t value = 0;
    EXPECT_EQ(edit.GetPercent(value), 0);
    edit.SetTrueValue();
    EXPECT_EQ(edit.text(), "8.0000");

    // A value taken is the new last valid one.
    edit.selectAll();
    typeInto(edit, "7.25");
    EXPECT_EQ(edit.GetPercent(value), 1);
    edit.selectAll();
    // After the text is cleared, SetTrueValue writes 7.25 back with all four decimals.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    edit.SetTrueValue();
    EXPECT_EQ(edit.text(), "7.2500");
}

// Five and five digits need a scaled maximum of 9999999999, which exceeds 2147483647, so that call
// is refused, as are negative counts. The refused calls leave the integer digit count at 4. With
// (3, 0) no decimal point is allowed.
TEST_F(SandboxTest, PerEditDigitCountsOutsideThirtyTwoBitsAreRefused) {
    CPerEdit edit;
    EXPECT_EQ(edit.SetDigits(5, 5), 0);
    EXPECT_EQ(edit.SetDigits(-1, 2), 0);
    EXPECT_EQ(edit.GetIntegerDigits(), 4);
    EXPECT_EQ(edit.SetDigits(3, 0), 1);
    edit.show();
    EXPECT_EQ(typeInto(edit, "12.53"), 2);  // no point at all, then a fourth digit
    EXPECT_EQ(edit.text(), "125");
}

// In "1a-2 34" the letter, the minus, the blank and the fourth digit are refused: 4 beeps and
// "123". 1000 needs four digits and -1 is negative, so both SetValue calls fail and leave the
// text. An empty edit has no value.
TEST_F(SandboxTest, NumEditTakesDigitsUpToItsCount) {
    CNumEdit edit;
    edit.SetDigits(3);
    edit.show();
    EXPECT_EQ(typeInto(edit, "1a-2 34"), 4);
    EXPECT_EQ(edit.text(), "123");
    int32_t value = 0;
    EXPECT_EQ(edit.GetValue(value), 1);
    EXPECT_EQ(value, 123);
    EXPECT_EQ(edit.SetValue(1000), 0);
    EXPECT_EQ(edit.SetValue(-1), 0);
    EXPECT_EQ(edit.text(), "123");
    edit.clear();
    EXPECT_EQ(edit.GetValue(value), 0);
}

// Six bytes of the program's code page. The comma and the quote are refused, leaving "ABC". The
// e-acute takes one byte, so only "xy" of the last keys fit (two beeps). GetEcrText returns
// code-page bytes, not UTF-8, and SetEcrText refuses text with a comma.
TEST_F(SandboxTest, EcrEditRefusesWhatAProgramFileCannotHold) {
    CEcrEdit edit;
    edit.SetMaxBytes(6);
    edit.show();
    EXPECT_EQ(typeInto(edit, "A,B\"C"), 2);
    EXPECT_EQ(edit.text(), "ABC");
    // U+4E00 has no place in code page 1252.
    EXPECT_EQ(typeInto(edit, QString(QChar(0x4E00))), 1);
    EXPECT_EQ(typeInto(edit, QString::fromUtf8("\xC3\xA9xyzw")), 2);  // e-acute is one byte
    EXPECT_EQ(edit.text(), QString::fromUtf8("ABC\xC3\xA9xy"));
    EXPECT_EQ(edit.GetEcrText(), "ABC\xE9xy");
    EXPECT_EQ(edit.SetEcrText("a,b"), 0);
    EXPECT_EQ(edit.SetEcrText("OK"), 1);
    EXPECT_EQ(edit.text(), "OK");
}

// Adjust takes left-to-right coordinates; under a right-to-left parent of width 400 the x mirrors
// to 400 - 32 - 112 = 256.
TEST_F(SandboxTest, ColorButtonIsTintedNeverDefaultAndMirrorsInRightToLeft) {
    QWidget parent;
    parent.resize(400, 100);
    CColorButton button(QStringLiteral("Update"), QColor(191, 201, 255), &parent);
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(191, 201, 255));
    EXPECT_FALSE(button.autoDefault());
    button.Adjust(32, 10, 112, 32);
    EXPECT_EQ(button.geometry(), QRect(32, 10, 112, 32));
    parent.setLayoutDirection(Qt::RightToLeft);
    button.Adjust(32, 10, 112, 32);
    EXPECT_EQ(button.geometry(), QRect(400 - 32 - 112, 10, 112, 32));
    button.SetFaceColor(QColor(255, 191, 191));
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(255, 191, 191));
}

// The width must hold nine digit cells and be wider than "9999.9999" plus 4 pixels; a null edit or
// zero characters returns 0.
TEST_F(SandboxTest, EditSizeFitsTheCharactersOfItsFont) {
    QLineEdit edit;
    ASSERT_EQ(SetEditSize(&edit, 9), 1);
    const QRect cell = GetEditOneCharRect(&edit);
    EXPECT_GT(cell.width(), 0);
    EXPECT_GE(edit.width(), cell.width() * 9);
    // Nine characters and the frame fit.
    EXPECT_GT(edit.width(), QFontMetrics(edit.font()).horizontalAdvance("9999.9999") + 4);
    EXPECT_EQ(SetEditSize(nullptr, 9), 0);
    EXPECT_EQ(SetEditSize(&edit, 0), 0);
}

TEST_F(SandboxTest, FixPitchFontNameFallsBackToTheSystemsFixedFont) {
    // The FIXEDFONT entry names no installed family, so the name falls back to a real, non-empty
    // family.
    sandbox.writeSystemIni("[CONFIG]\r\nFIXEDFONT=No Such Font Face\r\n");
    EXPECT_FALSE(GetFixPitchFontName().isEmpty());
    EXPECT_NE(GetFixPitchFontName(), "No Such Font Face");
}

}  // namespace
