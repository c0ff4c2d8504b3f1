// Program items, value lists and command lines as the definition gives them.

#include "uibase/CDataListBase.h"
#include "uibase/CEcrCommandLineInfo.h"
#include "uibase/CPgmHandle.h"

#include "ItemFixture.h"
#include "PgmItemValue.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using itemtest::ItemTest;
using testsupport::Sandbox;

// Damaged item definitions are not items, whatever else the INI holds.
TEST_F(ItemTest, DamagedItemDefinitionsAreNotItems) {
    // The section defines fields 1, 3, 5, 6, 7 and 8 only: field 3 is 3 wide, 5 shares field 1's
    // column, 6 is 0 wide, 7 is 5000 wide and 8 has column -1, so each I001 line names one broken
    // field or breaks its own numbers.
    const char* bad[] = {
        "I001=9,1,3,1,0",       // field beyond FIELDCNT
        "I001=4,1,3,1,0",       // field key missing
        "I001=1,0,3,1,0",       // first record below 1
        "I001=1,1,0,1,0",       // no records
        "I001=1,1,100000,1,0",  // too many records
        "I001=1,1,3,2,0",       // per-record flag neither 0 nor 1
        "I001=1,1,3,1,4",       // unknown value type
        "I001=1,1,3,1",         // four numbers
        "I001=1,1,x,1,0",       // not a number
        "I001=1,1,3,1,0,7",     // six numbers
        "I001=3,1,3,1,3",       // bytes in a field of odd width
        "I001=5,1,3,1,0",       // a field with the column of field 1
        "I001=6,1,3,1,0",       // a field of width 0
        "I001=7,1,3,1,0",       // a field of width 5000
        "I001=8,1,3,1,0",       // a field with a negative column
        "I001=99999999999,1,3,1,0",
    };
    // Each line gets a fresh INI, so no earlier case carries over; the lookup must fail and leave
    // Width at the zero it started with.
    for (const char* line : bad) {
        Sandbox::writeFile(ini, std::string("[FILE0001]\r\nFIELDCNT=8\r\nF001=1,1,4,2\r\n"
                                            "F003=3,3,3,5\r\nF005=1,5,4,2\r\n"
                                            "F006=6,6,0,2\r\nF007=7,7,5000,2\r\n"
                                            "F008=-1,8,2,2\r\n") +
                                    line + "\r\n");
        tagPGMITEMFINDDATA f{};
        EXPECT_EQ(handle.GetPGMItemFindData(&f, 1, 1, 1), 0) << line;
        EXPECT_EQ(f.Width, 0) << line;
    }
}

// With the per-record flag 0 the record count of 40 is ignored: the item is the single record 5,
// in column 2 taken from F001. A FIELDCNT of 100000 still lets field 1 be found, but a negative
// one does not.
TEST_F(ItemTest, SingleValueItemsHaveOneRecordAndAbsurdFieldCountsAreCut) {
    Sandbox::writeFile(ini, "[FILE0001]\r\nFIELDCNT=100000\r\nF001=2,1,4,3\r\nI001=1,5,40,0,1\r\n");
    tagPGMITEMFINDDATA f{};
    ASSERT_EQ(handle.GetPGMItemFindData(&f, 1, 1, 1), 1);
    EXPECT_EQ(f.Count, 1);
    EXPECT_EQ(f.Record, 5);
    EXPECT_EQ(f.Column, 2);
    Sandbox::writeFile(ini, "[FILE0001]\r\nFIELDCNT=-3\r\nF001=2,1,4,3\r\nI001=1,5,40,0,1\r\n");
    EXPECT_EQ(handle.GetPGMItemFindData(&f, 1, 1, 1), 0);
}

// Lists 0 and 1 start from the built-in values 1 and 0, list 2 from nothing. Once the handle is
// set, list 0 is replaced by I003L, whose blanks around 1 are dropped to give 0, 1, 2;
// GetDataItemIndex maps a value to its place, or -1. Out-of-range list or index numbers give 0 or
// -1.
TEST_F(ItemTest, ValueListsComeFromTheDefinitionOrStayBuiltIn) {
    const int32_t builtIn[] = {1, 0};
    const tagINITDATA init[] = {{builtIn, 2}, {builtIn, 2}};
    CDataListBase lists(3, init, 2);
    EXPECT_EQ(lists.GetDataCount(2), 0);
    EXPECT_EQ(lists.GetPGMItemValueData(0, 11, 3), 0);  // no handle yet
    lists.SetPgmHandle(&handle);
    ASSERT_EQ(lists.GetPGMItemValueData(0, 11, 3), 1);
    EXPECT_EQ(lists.GetDataCount(0), 3);
    EXPECT_EQ(lists.GetData(0, 2), 2);
    EXPECT_EQ(lists.GetDataItemIndex(0, 1), 1);
    EXPECT_EQ(lists.GetDataItemIndex(0, 7), -1);
    EXPECT_EQ(lists.GetPGMItemValueData(1, 11, 1), 0);  // the item has no list
    EXPECT_EQ(lists.GetData(1, 0), 1);
    EXPECT_EQ(lists.GetPGMItemValueData(3, 11, 3), 0);  // no such list
    EXPECT_EQ(lists.GetData(9, 0), 0);
    EXPECT_EQ(lists.GetData(0, -1), 0);
    EXPECT_EQ(lists.GetDataItemIndex(-1, 0), -1);

    Sandbox::writeFile(ini, std::string(itemtest::kModelIni) +
                                "[FILE0011]\r\n");  // a second section does not count
    // The list holds a word that is not a number, so it is refused as a whole and list 1 keeps its
    // two built-in values.
    Sandbox::writeFile(ini,
                       "[FILE0011]\r\nFIELDCNT=1\r\nF001=1,1,2,5\r\nI001=1,1,1,0,2\r\n"
                       "I001L=1,zwei,3\r\n");
    EXPECT_EQ(lists.GetPGMItemValueData(1, 11, 1), 0);  // garbage list: built-ins kept
    EXPECT_EQ(lists.GetDataCount(1), 2);
}

// Arguments starting with a dash are options with one dash removed, so "-" gives an empty option
// and "--v" gives "-v"; the rest are paths. The program name and the null entry count as neither,
// and an index out of range gives an empty string.
TEST(CEcrCommandLineInfo, SplitsOptionsFromPaths) {
    const char* argv[] = {"clerkset", "-PC", "/data/FILE011P.TXT", "-", nullptr, "x-y", "--v"};
    CEcrCommandLineInfo info(7, argv);
    EXPECT_EQ(info.GetOptionCount(), 3);
    EXPECT_EQ(info.GetOptionAt(0), "PC");
    EXPECT_EQ(info.GetOptionAt(1), "");
    EXPECT_EQ(info.GetOptionAt(2), "-v");
    EXPECT_EQ(info.GetOptionAt(3), "");
    EXPECT_EQ(info.GetPathNameCount(), 2);
    EXPECT_EQ(info.GetPathNameAt(0), "/data/FILE011P.TXT");
    EXPECT_EQ(info.GetPathNameAt(1), "x-y");
    EXPECT_EQ(info.GetPathNameAt(-1), "");
}

// old is the field's current text; its length sets the width and its style guides the new text.
struct CodecCase {
    const char* name;
    int valueType;
    int fieldType;
    std::string old;
    int32_t value;
    std::string expected;  // empty: refused
};

class NumberCodec : public ::testing::TestWithParam<CodecCase> {};

// Each accepted result must also decode back to the number given, so encode and decodeNumber agree
// on every style.
TEST_P(NumberCodec, WritesInTheStyleOfTheField) {
    const CodecCase& c = GetParam();
    tagPGMITEMFINDDATA f{};
    f.ValueType = c.valueType;
    f.FieldType = c.fieldType;
    f.Width = static_cast<int32_t>(c.old.size());
    auto text = uibase::itemvalue::encode(f, c.old, &c.value, 4);
    if (c.expected.empty()) {
        EXPECT_FALSE(text);
        return;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.expected);
    auto back = uibase::itemvalue::decodeNumber(f, *text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.value);
}

// The new number copies the old text's zero padding or blank alignment, all blanks counting as
// right-aligned, and a sign comes before the zeros. Field type 5 writes upper-case hex and 6
// lower, but lower-case letters already in the field win, and -1 is all 32 bits, needing 8 digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCodec,
    ::testing::Values(CodecCase{"ZeroPadded", 1, 3, "0000", 12, "0012"},
                      CodecCase{"RightAligned", 1, 3, "   5", 12, "  12"},
                      CodecCase{"LeftAligned", 1, 3, "5   ", 12, "12  "},
                      CodecCase{"Blank", 1, 3, "    ", 3, "   3"},
                      CodecCase{"Negative", 1, 3, "0000", -12, "-012"},
                      CodecCase{"LargestInt", 1, 3, "00000000000", 2147483647, "02147483647"},
                      CodecCase{"SmallestInt", 1, 3, "00000000000", INT32_MIN, "-2147483648"},
                      CodecCase{"TooWide", 1, 3, "00", 100, ""},
                      CodecCase{"HexUpper", 2, 5, "0000", 0xbeef, "BEEF"},
                      CodecCase{"HexLowerField", 2, 6, "0000", 0xbeef, "beef"},
                      CodecCase{"HexKeepsOldCase", 2, 5, "00ab", 0xcd, "00cd"},
                      CodecCase{"HexAllBits", 2, 5, "00000000", -1, "FFFFFFFF"},
                      CodecCase{"HexAllBitsTooWide", 2, 5, "0000", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Decimal text may have blanks only around it and must fit an int32_t; all blanks read as 0. Hex
// may carry extra leading zeros but not a ninth significant digit. A bytes field needs exactly
// width-many hex digits, and one byte encoded into width 4 fills the first two and keeps the old
// rest.
TEST(ItemValue, DecodeRefusesWhatIsNotANumber) {
    tagPGMITEMFINDDATA f{};
    f.ValueType = kItemDecimal;
    for (const char* text : {"1 2", "--1", "-", "2147483648", "-2147483649", "12a", "+"}) {
        EXPECT_FALSE(uibase::itemvalue::decodeNumber(f, text)) << text;
    }
    EXPECT_EQ(uibase::itemvalue::decodeNumber(f, "   "), 0);
    EXPECT_EQ(uibase::itemvalue::decodeNumber(f, " -2147483648"), INT32_MIN);
    f.ValueType = kItemHex;
    EXPECT_FALSE(uibase::itemvalue::decodeNumber(f, "1FFFFFFFF"));
    EXPECT_EQ(uibase::itemvalue::decodeNumber(f, "0000FFFFFFFF"), -1);
    EXPECT_FALSE(uibase::itemvalue::decodeNumber(f, "G1"));
    f.ValueType = kItemBytes;
    f.Width = 4;
    EXPECT_FALSE(uibase::itemvalue::decode(f, "0G00"));
    EXPECT_FALSE(uibase::itemvalue::decode(f, "000"));
    const unsigned char one = 0xA5;
    EXPECT_EQ(uibase::itemvalue::encode(f, "0000", &one, 1), std::string("A500"));
}

}  // namespace

namespace {

// The bulk read's fast paths must answer as the general conversion does.
TEST(ItemValue, BulkNumberReadAgreesWithTheGeneralOne) {
    // The cases sit at the edges a fast path may take: leading and trailing blanks, a sign, '/'
    // and ':' just outside the digits, nine digits, a byte above 127 and all blanks. The bulk form
    // reports success and fills its output, preset to -77, which must match the general result
    // whenever that succeeds.
    const struct {
        int type;
        const char* field;
    } cases[] = {
        {kItemDecimal, "00000137"},
        {kItemDecimal, "12345678"},
        {kItemDecimal, "99999999"},
        {kItemDecimal, "1"},
        {kItemDecimal, "0"},
        {kItemDecimal, " 42"},
        {kItemDecimal, "42  "},
        {kItemDecimal, "-5"},
        {kItemDecimal, "0000 137"},
        {kItemDecimal, "12a"},
        {kItemDecimal, "/"},
        {kItemDecimal, ":"},
        {kItemDecimal, "123456789"},
        {kItemDecimal, "\xb1"},
        {kItemDecimal, "        "},
        {kItemHex, "0a"},
        {kItemHex, "FF"},
        {kItemHex, "FFFFFFFF"},
        {kItemHex, "g"},
        {kItemHex, " 1"},
        {kItemHex, "000000001"},
    };
    for (const auto& c : cases) {
        tagPGMITEMFINDDATA f{};
        f.ValueType = c.type;
        auto general = uibase::itemvalue::decodeNumber(f, c.field);
        int32_t bulk = -77;
        EXPECT_EQ(uibase::itemvalue::decodeNumber(f, c.field, bulk), general.has_value())
            << c.field;
        if (general) {
            EXPECT_EQ(bulk, *general) << c.field;
        }
    }
}

}  // namespace
