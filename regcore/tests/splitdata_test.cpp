/*
 * Tests for two splitters: CSplitStringData splits one delimited line into text fields, honouring
 * double quotes and bounding line and field lengths, and CSplitData reads the same fields as
 * unsigned numbers. The first half drives CSplitStringData through a table of lines with their
 * expected fields, then through null, out-of-range and overlong input. The second half checks
 * CSplitData's atoi-style conversion, its rebuilding of text from numbers, and its search, sort
 * and merge.
 */
#include "regcore/CSplitData.h"
#include "regcore/CSplitStringData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// One row of the table; name becomes the test's suffix through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P, so each name must be unique and made of letters, digits and
// underscores.
struct SplitCase {
    const char* name;
    const char* line;
    const char* delimiter;
    Fields fields;
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

// Checks the field vector and the count together, so a count that disagrees with the vector is
// caught too.
TEST_P(SplitLineTest, SplitsIntoFields) {
    const SplitCase& c = GetParam();
    const CSplitStringData data(c.line, c.delimiter);
    EXPECT_EQ(data.GetValues(), c.fields);
    EXPECT_EQ(data.GetValueCount(), static_cast<int>(c.fields.size()));
}

// Worked rows: in "RunOfQuotesBeforeClosingQuote" the doubled quote after abc gives one quote and
// the last quote closes the field, giving abc". In "QuotedLastFieldBeforeCarriageReturn" only the
// final line feed is dropped, so the quote before the carriage return is not followed by a
// delimiter or the end, and it stays in the field as text.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineTest,
    ::testing::Values(
        SplitCase{"QuotedFieldKeepsDelimiter", "000001,\"A,B\",12", ",", {"000001", "A,B", "12"}},
        SplitCase{"AdjacentDelimitersGiveEmptyField", "a,,b,c", ",", {"a", "", "b", "c"}},
        SplitCase{"TrailingDelimiterAddsNoField", "a,b,", ",", {"a", "b"}},
        SplitCase{"LoneDelimiterIsOneEmptyField", ",", ",", {""}},
        SplitCase{"LeadingDelimiterGivesEmptyFirstField", ",a", ",", {"", "a"}},
        SplitCase{"EmptyLineHasNoFields", "", ",", {}},
        SplitCase{"LoneLineFeedHasNoFields", "\n", ",", {}},
        SplitCase{"OnlyOneFinalLineFeedDropped", "a\n\n", ",", {"a\n"}},
        SplitCase{"CarriageReturnStaysInLastField", "a,b\r\n", ",", {"a", "b\r"}},
        SplitCase{"QuotedLastFieldBeforeCarriageReturn", "\"a\",\"b\"\r\n", ",", {"a", "b\"\r"}},
        SplitCase{"EmptyQuotedField", "\"\",x", ",", {"", "x"}},
        SplitCase{"EmptyQuotedFieldAtEnd", "x,\"\"", ",", {"x", ""}},
        SplitCase{"DoubledQuoteIsOneQuote", "\"a\"\"b\",c", ",", {"a\"b", "c"}},
        SplitCase{"SingleInnerQuoteIsLiteral", "\"a\"b\",c", ",", {"a\"b", "c"}},
        SplitCase{"RunOfQuotesBeforeClosingQuote", "\"abc\"\"\",d", ",", {"abc\"", "d"}},
        SplitCase{"UnterminatedQuotedFieldTakesRest", "x,\"a,b", ",", {"x", "a,b"}},
        SplitCase{"QuoteInsideUnquotedFieldIsText", "a\"b,c", ",", {"a\"b", "c"}},
        SplitCase{"OtherDelimiter", "1;\"2;3\";4,5", ";", {"1", "2;3", "4,5"}},
        SplitCase{"OnlyFirstDelimiterCharacterCounts", "1;2|3", ";|", {"1", "2|3"}},
        SplitCase{"EmptyDelimiterMeansComma", "1,2", "", {"1", "2"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A null line is expected to behave like an empty one, and GetLine must still return an empty
// string rather than null.
TEST(SplitStringDataTest, NullLineHasNoFields) {
    const CSplitStringData data(nullptr, ",");
    EXPECT_EQ(data.GetValueCount(), 0);
    EXPECT_STREQ(data.GetLine(), "");
    EXPECT_EQ(data.GetValue(0), "");
}

// Index 2 is one past the last field and -1 is below the first; both must give empty text and not
// fail.
TEST(SplitStringDataTest, IndexOutsideFieldsGivesEmptyText) {
    const CSplitStringData data("a,b", ",");
    EXPECT_EQ(data.GetValue(1), "b");
    EXPECT_EQ(data.GetValue(2), "");
    EXPECT_EQ(data.GetValue(-1), "");
}

// Splitting must see the whole input, giving 600 quoted fields plus "last" (601), while only the
// stored copy returned by GetLine is cut to kLineBufferSize - 1 characters.
TEST(SplitStringDataTest, OverlongLineIsSplitWholeAndItsCopyCut) {
    // 600 fields of seven characters: far beyond the 2047-character buffer.
    std::string line;
    for (int i = 0; i < 600; ++i) line += "\"12345\",";
    line += "\"last\"\r\n";
    const CSplitStringData data(line.c_str(), ",");
    EXPECT_EQ(data.GetValueCount(), 601);
    EXPECT_EQ(data.GetValue(599), "12345");
    EXPECT_EQ(std::strlen(data.GetLine()), CSplitDataCmn::kLineBufferSize - 1);
    EXPECT_EQ(std::string(data.GetLine()), line.substr(0, CSplitDataCmn::kLineBufferSize - 1));
}

// Three shapes of one 3000-character field: bare, quoted and closed, and quoted but never closed.
// Each must be cut to kMaxFieldLength, and the delimiter after it must still be found. The ASSERT
// message prints the field's first two characters to show which shape failed.
TEST(SplitStringDataTest, OverlongFieldsAreCutTo519Characters) {
    const std::string longText(3000, 'x');
    for (const std::string& field : {longText, "\"" + longText + "\"", "\"" + longText}) {
        const std::string line = "a," + field + ",b";
        const CSplitStringData data(line.c_str(), ",");
        ASSERT_GE(data.GetValueCount(), 2) << field.substr(0, 2);
        EXPECT_EQ(data.GetValue(1), std::string(CSplitDataCmn::kMaxFieldLength, 'x'));
    }
}

// A run of 5000 quotes inside a quoted field must not swallow the delimiter after it: field 0 is
// pinned to one quote character and x must still come out as field 1.
TEST(SplitStringDataTest, OverlongQuoteRunsStayBounded) {
    const std::string line = "\"" + std::string(5000, '"') + "\",x";
    const CSplitStringData data(line.c_str(), ",");
    ASSERT_EQ(data.GetValueCount(), 2);
    EXPECT_EQ(data.GetValue(0), "\"");
    EXPECT_EQ(data.GetValue(1), "x");
}

// --- Numbers ------------------------------------------------------------------

TEST(SplitDataTest, ConvertsFieldsLikeAtoi) {
    // Conversion follows atoi: leading blanks are skipped, trailing letters are ignored, text
    // gives 0, "-1" wraps to 0xFFFFFFFF, the quotes around 7 are removed first, and the
    // out-of-range 99999999999 is clamped to 0x7FFFFFFF. Indexes 6 and -1 lie outside the six
    // fields and give 0.
    const CSplitData data("12,x,-1,\"7\",  3z,99999999999\n", ",");
    ASSERT_EQ(data.GetValueCount(), 6);
    EXPECT_EQ(data.GetValue(0), 12u);
    EXPECT_EQ(data.GetValue(1), 0u);
    EXPECT_EQ(data.GetValue(2), 0xFFFFFFFFu);
    EXPECT_EQ(data.GetValue(3), 7u);
    EXPECT_EQ(data.GetValue(4), 3u);
    EXPECT_EQ(data.GetValue(5), 0x7FFFFFFFu);  // clamped, never undefined
    EXPECT_EQ(data.GetValue(6), 0u);
    EXPECT_EQ(data.GetValue(-1), 0u);

    // GetValue with only a buffer returns the stored line text, without the final line feed.
    char text[CSplitDataCmn::kLineBufferSize];
    data.GetValue(text);
    EXPECT_STREQ(text, "12,x,-1,\"7\",  3z,99999999999");
}

// Numbers are written as signed ints, so 0xFFFFFFFF appears as -1, and they are joined with the
// given delimiter. No values give empty text.
TEST(SplitDataTest, FromValuesWritesSignedNumbersWithTheDelimiter) {
    const CSplitData data(std::vector<uint32_t>{1, 0xFFFFFFFFu, 300}, ";");
    EXPECT_EQ(data.GetValueCount(), 3);
    char text[CSplitDataCmn::kLineBufferSize];
    data.GetValue(text);
    EXPECT_STREQ(text, "1;-1;300");

    const CSplitData none(std::vector<uint32_t>{}, ",");
    none.GetValue(text);
    EXPECT_STREQ(text, "");
}

// The buffer is 16 bytes larger and filled with '#' to catch any write past kLineBufferSize. The
// text must stop at kLineBufferSize - 1 characters, and byte kLineBufferSize must stay untouched.
TEST(SplitDataTest, TextOfManyValuesIsCutAtTheBuffer) {
    const std::vector<uint32_t> values(1000, 1234567);
    const CSplitData data(values, ",");
    EXPECT_EQ(data.GetValueCount(), 1000);
    char text[CSplitDataCmn::kLineBufferSize + 16];
    std::memset(text, '#', sizeof text);
    data.GetValue(text);
    EXPECT_EQ(std::strlen(text), CSplitDataCmn::kLineBufferSize - 1);
    EXPECT_EQ(text[CSplitDataCmn::kLineBufferSize], '#');

    // With an explicit size of 6, five characters of "1234567" fit before the terminator.
    char small[6];
    data.GetValue(small, sizeof small);
    EXPECT_STREQ(small, "12345");
}

// SearchValue returns the first matching index (3 is found at 1, not at 3) and -1 when absent.
// ArraySort orders only the numbers: the line text keeps its original order.
TEST(SplitDataTest, SearchAndSort) {
    CSplitData data("5,3,9,3", ",");
    EXPECT_EQ(data.SearchValue(3), 1);
    EXPECT_EQ(data.SearchValue(4), -1);
    data.ArraySort();
    EXPECT_EQ(data.GetValues(), (std::vector<uint32_t>{3, 3, 5, 9}));
    char text[CSplitDataCmn::kLineBufferSize];
    data.GetValue(text);
    EXPECT_STREQ(text, "5,3,9,3");
}

struct MergeCase {
    const char* line;
    std::vector<uint32_t> other;
    std::vector<uint32_t> expected;
};

// Merging is expected to give the union of both lists, sorted ascending with duplicates from
// either side removed. For example {5,1} merged with {1,1,1,9} gives {1,5,9}, and {4,4,2} merged
// with nothing gives {2,4}.
TEST(SplitDataTest, MergeKeepsEveryValueOnceInOrder) {
    const MergeCase cases[] = {
        {"5,1", {1, 1, 1, 9}, {1, 5, 9}},
        {"", {}, {}},
        {"", {3, 3}, {3}},
        {"4,4,2", {}, {2, 4}},
    };
    for (const MergeCase& c : cases) {
        CSplitData data(c.line, ",");
        data.MergeSplitData(c.other);
        EXPECT_EQ(data.GetValues(), c.expected) << c.line;
    }
}

}  // namespace
