// Field definitions of a program file: what GetPGMFieldCnt and
// GetPGMFileField answer for sound and for damaged "FILE%04d" sections, the
// FIELD_INFO records they fill, and the bit-field adjustment.

#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "testsupport/Sandbox.h"

#include "platform/codepage.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::Sandbox;

class FieldDefinitionTest : public testsupport::SandboxTest {
protected:
    std::string ini() const { return (sandbox.root() / "MODEL.INI").string(); }
    void writeIni(const std::string& text) const { Sandbox::writeFile(ini(), text); }

    // Sizes the buffer from GetPGMFieldCnt, but at least one record so data() points at real
    // storage even when the count is 0. A second, separate object then fills it, so count and fill
    // come from two reads of the file.
    std::vector<FIELD_INFO> fields(int fileNo, int forEditor = 0) const {
        const CTL40iniFILExxxx definition(ini().c_str());
        std::vector<FIELD_INFO> out(
            static_cast<std::size_t>(std::max(1, definition.GetPGMFieldCnt(fileNo))));
        const int n =
            CTL40iniFILExxxx(ini().c_str())
                .GetPGMFileField(fileNo, out.data(), static_cast<int>(out.size()), forEditor);
        // Trims to the records actually filled, so a test sees only what GetPGMFileField handed
        // out and never stale buffer contents.
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
};

// "column,id,width,type" of each field handed out, in order.
std::string layout(const std::vector<FIELD_INFO>& fields) {
    // Records are joined by single blanks, e.g. two fields give "1,101,4,3 2,102,12,2"; no fields
    // give the empty string the damaged cases expect.
    std::string text;
    for (const FIELD_INFO& f : fields) {
        if (!text.empty()) text += ' ';
        text += std::to_string(f.Column) + ',' + std::to_string(f.FieldId) + ',' +
                std::to_string(f.Width) + ',' + std::to_string(f.Type);
    }
    return text;
}

// One damaged-section case: a name for the test, the text under the [FILE0001] header, and the
// expected layout() string.
struct DamageCase {
    const char* name;
    const char* section;   // body of [FILE0001]
    const char* expected;  // layout() of the fields handed out
};

class DamagedDefinitionTest : public FieldDefinitionTest,
                              public ::testing::WithParamInterface<DamageCase> {};

// Besides the layout, the count from GetPGMFieldCnt must equal the number of records handed out,
// so the count reports usable fields rather than the raw FIELDCNT value.
TEST_P(DamagedDefinitionTest, GivesTheDefinedFields) {
    const DamageCase& c = GetParam();
    writeIni(std::string("[FILE0001]\r\n") + c.section);
    const auto got = fields(1);
    EXPECT_EQ(layout(got), c.expected);
    EXPECT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFieldCnt(1), static_cast<int>(got.size()));
}

// Each case names the rule it shows: records come sorted by column, keys missing from
// F001..FIELDCNT are skipped, a missing, negative or non-numeric FIELDCNT gives nothing while a
// huge one is read as 999, a repeated column or key keeps its first line, widths outside 1..1024,
// columns outside 1..999 and ids that are not positive numbers drop the record, a value must be
// exactly four integers with blanks allowed around each (F006), and an unknown type is handed out
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    ModelIni, DamagedDefinitionTest,
    ::testing::Values(
        DamageCase{"Sound", "FIELDCNT=2\r\nF001=1,101,4,3\r\nF002=2,102,12,2\r\n",
                   "1,101,4,3 2,102,12,2"},
        DamageCase{"OrderedByColumn",
                   "FIELDCNT=3\r\nF001=3,101,1,3\r\nF002=1,102,2,3\r\nF003=2,103,3,3\r\n",
                   "1,102,2,3 2,103,3,3 3,101,1,3"},
        DamageCase{"MissingKeyLeftOut", "FIELDCNT=3\r\nF001=1,101,4,3\r\nF003=2,103,4,3\r\n",
                   "1,101,4,3 2,103,4,3"},
        DamageCase{"NoFieldCount", "F001=1,101,4,3\r\n", ""},
        DamageCase{"NegativeFieldCount", "FIELDCNT=-3\r\nF001=1,101,4,3\r\n", ""},
        DamageCase{"GarbageFieldCount", "FIELDCNT=lots\r\nF001=1,101,4,3\r\n", ""},
        DamageCase{"AbsurdFieldCountReadAs999",
                   "FIELDCNT=99999999999999\r\nF001=1,101,4,3\r\nF999=2,199,1,2\r\n",
                   "1,101,4,3 2,199,1,2"},
        DamageCase{"DuplicateColumnKeepsTheFirst",
                   "FIELDCNT=3\r\nF001=1,101,4,3\r\nF002=1,102,9,2\r\nF003=2,103,1,3\r\n",
                   "1,101,4,3 2,103,1,3"},
        DamageCase{"DuplicateKeyLineFirstWins",
                   "FIELDCNT=1\r\nF001=1,101,4,3\r\nF001=1,101,8,2\r\n", "1,101,4,3"},
        DamageCase{"ZeroAndNegativeWidths",
                   "FIELDCNT=3\r\nF001=1,101,0,3\r\nF002=2,102,-4,3\r\nF003=3,103,1,3\r\n",
                   "3,103,1,3"},
        DamageCase{
            "AbsurdWidths",
            "FIELDCNT=3\r\nF001=1,101,1025,2\r\nF002=2,102,99999999999,2\r\nF003=3,103,1024,2\r\n",
            "3,103,1024,2"},
        DamageCase{"ColumnsOutOfRange",
                   "FIELDCNT=4\r\nF001=0,101,1,3\r\nF002=-1,102,1,3\r\nF003=1000,103,1,3\r\nF004="
                   "999,104,1,3\r\n",
                   "999,104,1,3"},
        DamageCase{"BadIds", "FIELDCNT=3\r\nF001=1,0,1,3\r\nF002=2,-7,1,3\r\nF003=3,x,1,3\r\n", ""},
        DamageCase{"NotFourNumbers",
                   "FIELDCNT=6\r\nF001=1,101,4\r\nF002=2,102,4,3,9\r\nF003=3,103,4,3x\r\nF004=\r\n"
                   "F005=4,,4,3\r\nF006= 5 , 106 , 4 , 3 \r\n",
                   "5,106,4,3"},
        DamageCase{"UnknownTypeKept", "FIELDCNT=1\r\nF001=1,101,2,77\r\n", "1,101,2,77"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every way of asking for nothing answers 0: a file number the INI lacks, a negative number, a
// null buffer, a size of 0, and an INI that does not exist.
TEST_F(FieldDefinitionTest, FileThatIsNotDescribedHasNoFields) {
    writeIni("[FILE0001]\r\nFIELDCNT=1\r\nF001=1,101,4,3\r\n");
    const CTL40iniFILExxxx definition(ini().c_str());
    EXPECT_EQ(definition.GetPGMFieldCnt(2), 0);
    EXPECT_EQ(definition.GetPGMFieldCnt(-1), 0);
    FIELD_INFO out[2];
    EXPECT_EQ(definition.GetPGMFileField(2, out, 2, 0), 0);
    EXPECT_EQ(definition.GetPGMFileField(1, nullptr, 2, 0), 0);
    EXPECT_EQ(definition.GetPGMFileField(1, out, 0, 0), 0);
    EXPECT_EQ(CTL40iniFILExxxx((sandbox.root() / "NONE.INI").c_str()).GetPGMFieldCnt(1), 0);
}

// Every entry filled is a clean record; nothing beyond `size` is touched.
TEST_F(FieldDefinitionTest, FillsAtMostSizeRecordsOfTheFixedLayout) {
    // FILE0007 gives each field a caption (D), an editable flag (E) and a mask (M); FIELD_TITLES
    // maps field ids to captions that only the editor's flag uses.
    writeIni(
        "[FILE0007]\r\nFIELDCNT=3\r\n"
        "F001=1,701,4,4\r\nF001D=Status\r\nF001E=0\r\nF001M=F30a\r\n"
        "F002=2,702,16,2\r\nF002D=Name\r\n"
        "F003=3,703,2,5\r\nF003D=Tax\r\nF003E=1\r\nF003M=0F\r\n"
        "[FIELD_TITLES]\r\n702=Item name\r\n703=\r\n");
    FIELD_INFO out[3];
    // Filling with 0x5A lets the test see which records were written and whether each string was
    // terminated inside its array.
    std::memset(out, 0x5A, sizeof out);
    // Three fields are defined but room for only two is given, so the answer is 2 and the third
    // record must keep its fill.
    ASSERT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFileField(7, out, 2, 0), 2);
    EXPECT_EQ(out[0].Column, 1);
    EXPECT_EQ(out[0].FieldId, 701);
    EXPECT_EQ(out[0].Width, 4);
    EXPECT_EQ(out[0].Type, kFieldBit);
    EXPECT_STREQ(out[0].Name, "Status");
    EXPECT_EQ(out[0].Editable, 0);
    EXPECT_STREQ(out[0].Mask, "F30a");
    // The last byte of each array is a terminator even though the fill put 0x5A there first.
    EXPECT_EQ(out[0].Name[sizeof out[0].Name - 1], '\0');
    EXPECT_EQ(out[0].Mask[sizeof out[0].Mask - 1], '\0');
    EXPECT_STREQ(out[1].Name, "Name");
    EXPECT_EQ(out[1].Editable, 1);  // missing means editable
    EXPECT_STREQ(out[1].Mask, "");
    const FIELD_INFO& untouched = out[2];
    EXPECT_EQ(untouched.Column, 0x5A5A5A5A);

    // The editor's flag lets "FIELD_TITLES" replace a caption; an empty title does not.
    ASSERT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFileField(7, out, 3, 1), 3);
    EXPECT_STREQ(out[0].Name, "Status");
    // Field 702 takes its FIELD_TITLES text; 703 keeps "Tax" because its title is empty; 701 has
    // no title and keeps its own caption.
    EXPECT_STREQ(out[1].Name, "Item name");
    EXPECT_STREQ(out[2].Name, "Tax");
}

// One mask case: the F001 value, the F001M value or null for no key, and the mask expected after
// reading.
struct MaskCase {
    const char* name;
    const char* field;
    const char* mask;  // value of F001M; null: key missing
    const char* expected;
};

class MaskTest : public FieldDefinitionTest, public ::testing::WithParamInterface<MaskCase> {};

// Reading keeps at most width characters and turns anything that is not a hex digit into '0':
// width 6 with "fgz!-a" gives "f0000a". Surrounding quotes go, inner blanks become '0'. A short
// mask is not padded here.
TEST_P(MaskTest, KeepsWidthDigitsAndReadsGarbageAsZero) {
    const MaskCase& c = GetParam();
    std::string text = std::string("[FILE0001]\r\nFIELDCNT=1\r\nF001=") + c.field + "\r\n";
    if (c.mask) text += std::string("F001M=") + c.mask + "\r\n";
    writeIni(text);
    const auto got = fields(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_STREQ(got[0].Mask, c.expected);
}

INSTANTIATE_TEST_SUITE_P(ModelIni, MaskTest,
                         ::testing::Values(MaskCase{"Missing", "1,1,4,4", nullptr, ""},
                                           MaskCase{"Exact", "1,1,4,4", "ff0A", "ff0A"},
                                           MaskCase{"LongerThanWidth", "1,1,2,4", "f0f0f0", "f0"},
                                           MaskCase{"Garbage", "1,1,6,6", "fgz!-a", "f0000a"},
                                           MaskCase{"QuotedBlanksInside", "1,1,4,4", "\"f  f\"",
                                                    "f00f"},
                                           MaskCase{"ShortStaysShort", "1,1,6,4", "f", "f"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A width of 1024 with a 3000-character mask keeps exactly 1024 characters, so Mask holds at least
// 1025 bytes.
TEST_F(FieldDefinitionTest, MaskOfTheWidestFieldIsCutTo1024) {
    writeIni("[FILE0001]\r\nFIELDCNT=1\r\nF001=1,1,1024,6\r\nF001M=" + std::string(3000, 'e') +
             "\r\n");
    const auto got = fields(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::strlen(got[0].Mask), 1024u);
}

struct BitCase {
    const char* name;
    int type;
    int width;
    const char* mask;
    const char* expected;
};

class BitAdjustmentTest : public FieldDefinitionTest,
                          public ::testing::WithParamInterface<BitCase> {};

// The record is zeroed apart from type, width and mask, so only ChgBitInfoAttribute's handling of
// those three shows in the result.
TEST_P(BitAdjustmentTest, BringsBitMasksToTheirWidth) {
    const BitCase& c = GetParam();
    FIELD_INFO field{};
    field.Type = c.type;
    field.Width = c.width;
    std::strncpy(field.Mask, c.mask, sizeof field.Mask - 1);
    CTL40iniFILExxxx(ini().c_str()).ChgBitInfoAttribute(1, &field, 1);
    EXPECT_STREQ(field.Mask, c.expected);
}

// For bit fields the mask is lowered, cut or padded with 'f' to the width, and non-hex characters
// become '0': "0A" at width 4 gives "0a" plus "ff". A width of 0 or less empties it; other types
// keep their mask.
INSTANTIATE_TEST_SUITE_P(
    ModelIni, BitAdjustmentTest,
    ::testing::Values(BitCase{"EmptyMaskAllBits", kFieldBit, 4, "", "ffff"},
                      BitCase{"ShortMaskFilledWithF", kFieldBit, 4, "0A", "0aff"},
                      BitCase{"UpperCaseLowered", kFieldBit, 3, "F0C", "f0c"},
                      BitCase{"LongMaskCut", kFieldBit, 2, "123456", "12"},
                      BitCase{"GarbageDigitsZero", kFieldBit, 3, "x1?", "010"},
                      BitCase{"ZeroWidthEmpty", kFieldBit, 0, "ff", ""},
                      BitCase{"NegativeWidthEmpty", kFieldBit, -9, "ff", ""},
                      BitCase{"OtherTypesUntouched", kFieldUpperHex, 4, "F", "F"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither record has a terminator. The huge width is held to kFieldMaskSize - 1 characters. The
// width-3 record reads only its first three 'Q's, which are not hex and so give "000".
TEST_F(FieldDefinitionTest, BitAdjustmentNeverRunsOffAnUnterminatedMask) {
    FIELD_INFO fields[2];
    std::memset(fields, 'Q', sizeof fields);  // no terminator anywhere
    fields[0].Type = kFieldBit;
    fields[0].Width = 1 << 30;
    fields[1].Type = kFieldBit;
    fields[1].Width = 3;
    const CTL40iniFILExxxx definition(ini().c_str());
    definition.ChgBitInfoAttribute(1, fields, 2);
    EXPECT_EQ(std::strlen(fields[0].Mask), static_cast<std::size_t>(kFieldMaskSize - 1));
    EXPECT_STREQ(fields[1].Mask, "000");
    // A null array and a count of 0 are passed only to show that these calls return without
    // touching anything.
    definition.ChgBitInfoAttribute(1, nullptr, 5);
    definition.ChgBitInfoAttribute(1, fields, 0);
}

// Read and adjusted as the editor does: only bit fields change.
TEST_F(FieldDefinitionTest, AdjustedMasksOfTheSampleKindRoundTrip) {
    writeIni(
        "[FILE0002]\r\nFIELDCNT=2\r\nF001=1,201,4,4\r\nF001M=F3\r\nF002=2,202,2,6\r\nF002M=3F\r\n");
    auto got = fields(2);
    ASSERT_EQ(got.size(), 2u);
    CTL40iniFILExxxx(ini().c_str()).ChgBitInfoAttribute(2, got.data(), 2);
    // Width 4 with "F3" is lowered to "f3" and padded with 'f' to "f3ff".
    EXPECT_STREQ(got[0].Mask, "f3ff");
    EXPECT_STREQ(got[1].Mask, "3F");  // not a bit field
}

// saved_ is set while the fixture is built, before SetUp switches to code page 932, so TearDown
// restores the page in force before the test.
class CodePage932Test : public FieldDefinitionTest {
protected:
    void SetUp() override { platform::codepage::setSystemCodePage(932); }
    void TearDown() override { platform::codepage::setSystemCodePage(saved_); }
    unsigned saved_ = platform::codepage::systemCodePage();
};

// A caption of 258 single bytes and then a double-byte character would end
// with a lone lead byte if cut at 259: the whole character goes.
TEST_F(CodePage932Test, CaptionIsCutOnACharacterBoundary) {
    const std::string kanji = "\x93\xfa";  // one double-byte character
    const std::string caption = std::string(258, 'a') + kanji + "b";
    // 257 'c' plus one double-byte character is exactly 259 bytes, so the first character is kept
    // whole and the second is dropped.
    const std::string titled = std::string(257, 'c') + kanji + kanji;
    writeIni("[FILE0001]\r\nFIELDCNT=2\r\nF001=1,101,4,2\r\nF001D=" + caption +
             "\r\nF002=2,102,4,2\r\nF002D=" + kanji + "\r\n[FIELD_TITLES]\r\n102=" + titled +
             "\r\n");
    const auto own = fields(1, 0);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(std::string(own[0].Name), std::string(258, 'a'));
    // A caption of only one double-byte character is short enough to be kept whole.
    EXPECT_EQ(std::string(own[1].Name), kanji);
    const auto editor = fields(1, 1);
    EXPECT_EQ(std::string(editor[1].Name), std::string(257, 'c') + kanji);
}

// Under 1252 no byte starts a double-byte character, so the cut falls at 259 bytes and keeps the
// lone \x93 after the 258 'a'.
TEST_F(FieldDefinitionTest, SingleByteCodePageCutsAt259) {
    platform::codepage::setSystemCodePage(1252);
    writeIni("[FILE0001]\r\nFIELDCNT=1\r\nF001=1,101,4,2\r\nF001D=" + std::string(258, 'a') +
             "\x93\xfa\r\n");
    const auto got = fields(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::strlen(got[0].Name), 259u);
}

// Answers follow the file: a definition changed on disk is seen by the next
// object, whoever changed it.
TEST_F(FieldDefinitionTest, FreshObjectsSeeTheChangedFile) {
    // Each question uses a new object. The file is changed first by single-key profile writes,
    // then by a whole new file, and each object must see the latest one.
    writeIni("[FILE0001]\r\nFIELDCNT=1\r\nF001=1,101,4,3\r\n");
    EXPECT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFieldCnt(1), 1);
    ASSERT_TRUE(platform::profile::write(ini(), "FILE0001", "FIELDCNT", "2"));
    ASSERT_TRUE(platform::profile::write(ini(), "FILE0001", "F002", "2,102,4,3"));
    EXPECT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFieldCnt(1), 2);
    writeIni("[FILE0001]\r\nFIELDCNT=0\r\n");
    EXPECT_EQ(CTL40iniFILExxxx(ini().c_str()).GetPGMFieldCnt(1), 0);
}

}  // namespace
