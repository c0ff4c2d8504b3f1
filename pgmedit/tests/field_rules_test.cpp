#include "pgmedit/FieldRules.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

using pgmedit::fitDecimalToWidth;
using pgmedit::fitTextToWidth;
using pgmedit::mergeMaskedDigits;
using pgmedit::shownText;
using pgmedit::storedValue;

struct StoredCase {
    const char* text;
    int type;
    int width;
    const char* stored;
};

class StoredValueTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueTest, FitsTheFieldWidthByType) {
    const auto& c = GetParam();
    EXPECT_EQ(storedValue(c.text, c.type, c.width), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Types, StoredValueTest,
    ::testing::Values(StoredCase{"12", 3, 4, "0012"},        // decimal: zero-filled on the left
                      StoredCase{"1 2", 3, 5, "00102"},      // blanks of a short decimal become 0
                      StoredCase{"1 23", 3, 4, "1 23"},      // a full-width text is kept as typed
                      StoredCase{"AB", 2, 4, "AB  "},        // text: blanks on the right
                      StoredCase{"ABCDEF", 2, 4, "ABCD"},    // longer: its first width bytes
                      StoredCase{"3a", 4, 4, "3a  "},        // bit: padded like text
                      StoredCase{"A,B\"C", 2, 6, "A B C "},  // separators never reach a value
                      StoredCase{"x\r\ny", 2, 4, "x  y"}));

TEST(FieldRules, ShownTextTurnsBlanksIntoZerosOrBarcodeE) {
    EXPECT_EQ(shownText("  12", 3, false), "0012");
    EXPECT_EQ(shownText(" 1 2", 5, true), "E1E2");
    EXPECT_EQ(shownText(" a b", 2, true), " a b");  // text keeps its blanks
}

TEST(FieldRules, MergeTakesOnlyTheMaskedBits) {
    EXPECT_EQ(mergeMaskedDigits("3a", "5c", "0f", 4), "3c");
    EXPECT_EQ(mergeMaskedDigits("3a", "5c", "0f", 5), "3C");
    EXPECT_EQ(mergeMaskedDigits("3a", "5c", "ff", 6), "5c");
    EXPECT_EQ(mergeMaskedDigits("ff", "00", "31", 4), "ce");  // per bit, not per digit
    EXPECT_EQ(mergeMaskedDigits("3a", "5c", "0f", 2), "5c");  // text: untouched
    EXPECT_EQ(mergeMaskedDigits("12", "zz", "ff", 4), "00");  // non-digits count as 0
}

TEST(FieldRules, FitFunctions) {
    std::string t;
    fitDecimalToWidth(t, 3);
    EXPECT_EQ(t, "000");
    t = "12345";
    fitDecimalToWidth(t, 3);
    EXPECT_EQ(t, "345");
    t = "ab";
    fitTextToWidth(t, 4);
    EXPECT_EQ(t, "ab  ");
    t = "abcdef";
    fitTextToWidth(t, 4);
    EXPECT_EQ(t, "cdef");
    t = "1 2";
    pgmedit::fillBarcode(t, 4);
    EXPECT_EQ(t, "1E2E");
}

TEST(FieldRules, TrimAndStrip) {
    std::string t = "ab \t\r\n ";
    TrimTrailingBlanks(t);
    EXPECT_EQ(t, "ab");
    t = "000";
    StripLeadingZeros(t);
    EXPECT_EQ(t, "");
    t = "0102";
    StripLeadingZeros(t);
    EXPECT_EQ(t, "102");
}

class DoubleByteTest : public ::testing::Test {
protected:
    void SetUp() override { platform::codepage::setSystemCodePage(932); }
    void TearDown() override { platform::codepage::setSystemCodePage(1252); }
    // Two double-byte characters (each lead 0x82, trail 0xA0) around "A".
    const std::string text =
        "\x82\xA0"
        "A"
        "\x82\xA1";
};

TEST_F(DoubleByteTest, CutAtTheWidthNeverSplitsACharacter) {
    // Width 4 would keep the lead byte of the second character alone.
    EXPECT_EQ(storedValue(text, 2, 4),
              "\x82\xA0"
              "A ");
    EXPECT_EQ(storedValue(text, 2, 5), text);
}

TEST_F(DoubleByteTest, KeepingTheRightmostBytesNeverStartsOnATrailByte) {
    std::string t = text;
    fitTextToWidth(t, 4);  // would start on the trail byte of the first character
    EXPECT_EQ(t, " A\x82\xA1");
}

}  // namespace
