// Reading and writing program items through CPgmHandle.

#include "uibase/CPgmHandle.h"
#include "uibase/CPgmItemBatch.h"

#include "ItemFixture.h"

#include "platform/programfilelock.h"
#include "testsupport/Sandbox.h"
#include "testsupport/SystemHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using itemtest::ItemTest;
using testsupport::Sandbox;

// Replaces only the first occurrence of from; when from is absent it records a non-fatal failure
// naming the missing text and returns the text unchanged, so an expectation built on a wrong
// snippet fails instead of quietly matching.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The value starts at -12345 so that a call which reports success without writing stays visible,
// and size must come back as 4.
int32_t readNumber(const CPgmHandle& handle, const tagPGMITEMFINDDATA& f, int record) {
    int32_t value = -12345;
    int size = 4;
    EXPECT_EQ(handle.GetPGMItem(&f, record, &value, &size), 1);
    EXPECT_EQ(size, 4);
    return value;
}

// Item 11/2 comes from I002=2,1,3,1,1 and field F002 of width 4, which the raw words at these
// offsets must match; item 4 (I004=2,2,1,0,1) is a single value, so only its record 2 exists. A
// missing item, a program without a section and a null output all give 0.
TEST_F(ItemTest, FindDataCarriesTheWordsCallersRead) {
    auto f = find(11, 2);
    const auto* words = reinterpret_cast<const int32_t*>(&f);
    EXPECT_EQ(words[1], 1);  // one value per record
    EXPECT_EQ(words[2], 1);  // first record
    EXPECT_EQ(words[3], 3);  // record count
    EXPECT_EQ(words[5], 1);  // decimal number
    EXPECT_EQ(words[6], 1);  // record argument
    EXPECT_EQ(words[7], 4);  // width
    auto single = find(11, 4);
    EXPECT_EQ(single.PerRecord, 0);
    EXPECT_EQ(single.Record, 2);
    EXPECT_EQ(single.Count, 1);
    tagPGMITEMFINDDATA missing{};
    EXPECT_EQ(handle.GetPGMItemFindData(&missing, 11, 9, 1), 0);
    EXPECT_EQ(handle.GetPGMItemFindData(&missing, 12, 1, 1), 0);
    EXPECT_EQ(handle.GetPGMItemFindData(nullptr, 11, 1, 1), 0);
}

// Text comes back with its blank padding and a terminator, while size reports the 8 characters;
// hex "0A" and "FF" read as 10 and 255. The stamp buffer is filled with ones first, so six zero
// bytes prove the 12 zero digits of the field were decoded into it.
TEST_F(ItemTest, ReadsEachValueType) {
    char name[16];
    int size = sizeof name;
    auto first = find(11, 1);
    ASSERT_EQ(handle.GetPGMItem(&first, 2, name, &size), 1);
    EXPECT_EQ(std::string(name), "BERT    ");
    EXPECT_EQ(size, 8);
    EXPECT_EQ(readNumber(handle, find(11, 2), 3), 3);
    EXPECT_EQ(readNumber(handle, find(11, 3), 1), 10);
    EXPECT_EQ(readNumber(handle, find(11, 3), 3), 255);
    EXPECT_EQ(readNumber(handle, find(11, 4), 2), 2);

    auto stamp = find(36, 1);
    unsigned char bytes[6] = {1, 1, 1, 1, 1, 1};
    size = 6;
    ASSERT_EQ(handle.GetPGMItem(&stamp, 1, bytes, &size), 1);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), std::string(6, '\0'));
}

// With size 8 the 8-character value plus its terminator does not fit: the call fails, reports the
// 9 bytes it needs in size, and leaves the buffer untouched.
TEST_F(ItemTest, ReadsAreRefusedOutsideTheItemAndForSmallBuffers) {
    auto name = find(11, 1);
    char buffer[16] = "untouched";
    int size = 8;  // no room for the terminator
    EXPECT_EQ(handle.GetPGMItem(&name, 1, buffer, &size), 0);
    EXPECT_EQ(size, 9);
    EXPECT_STREQ(buffer, "untouched");
    size = sizeof buffer;
    // Records 0 and 4 lie outside item 1's records 1 to 3.
    EXPECT_EQ(handle.GetPGMItem(&name, 0, buffer, &size), 0);
    EXPECT_EQ(handle.GetPGMItem(&name, 4, buffer, &size), 0);
    auto single = find(11, 4);
    int32_t value = 0;
    size = 4;
    EXPECT_EQ(handle.GetPGMItem(&single, 1, &value, &size), 0);  // not its record
    EXPECT_EQ(handle.GetPGMItem(nullptr, 1, &value, &size), 0);
}

// The working copy is changed to ZOE, padded to keep the width of 8, while the DEFAULT copy keeps
// ANNA, so each read shows which folder it used.
TEST_F(ItemTest, DefaultCopyIsReadApart) {
    Sandbox::writeFile(mainte / "FILE011P.TXT", replaced(itemtest::kClerks, "ANNA", "ZOE "));
    auto name = find(11, 1);
    char text[16];
    int size = sizeof text;
    ASSERT_EQ(handle.GetDefPGMItem(&name, 1, text, &size), 1);
    EXPECT_EQ(std::string(text), "ANNA    ");
    size = sizeof text;
    ASSERT_EQ(handle.GetPGMItem(&name, 1, text, &size), 1);
    EXPECT_EQ(std::string(text), "ZOE     ");
}

// from and to include the surrounding quotes, so the expected change covers the whole field.
struct WriteCase {
    const char* name;
    int item;
    int record;
    std::string data;  // bytes given to SetPGMItem
    std::string from;  // expected change of the file: `from` becomes `to`
    std::string to;
};

class ItemWrites : public ItemTest, public ::testing::WithParamInterface<WriteCase> {};

// SetPGMItem takes numbers as the 4 bytes of a native int32_t, which this builds.
std::string int32Bytes(int32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

// Comparing the whole file to the original with one snippet replaced means any byte changed
// elsewhere, in the same line or in other records, fails the case.
TEST_P(ItemWrites, ChangeOnlyTheValuesBytes) {
    const WriteCase& c = GetParam();
    auto f = find(11, c.item);
    const std::string before = clerks();
    ASSERT_EQ(handle.SetPGMItem(&f, c.record, c.data.data(), static_cast<int>(c.data.size())), 1);
    EXPECT_EQ(clerks(), replaced(before, c.from, c.to));
}

// Short text is blank-padded to width 8 and text stops at the first zero byte, so "AL\0XX" writes
// AL; decimal 42 keeps the old leading zeros as "0042", -7 becomes "-007", and 0xab is written in
// upper case as "AB" in the 2-wide flags field.
INSTANTIATE_TEST_SUITE_P(
    Values, ItemWrites,
    ::testing::Values(
        WriteCase{"ShortTextIsPadded", 1, 2, "BO", "\"BERT    \"", "\"BO      \""},
        WriteCase{"FullWidthText", 1, 3, "CORNELIA", "\"CORA    \"", "\"CORNELIA\""},
        WriteCase{"TextEndsAtZero", 1, 1, std::string("AL\0XX", 5), "\"ANNA    \"", "\"AL      \""},
        WriteCase{"DecimalKeepsZeroPadding", 2, 3, int32Bytes(42), "\"0003\"", "\"0042\""},
        WriteCase{"NegativeDecimal", 2, 1, int32Bytes(-7), "\"0001\"", "\"-007\""},
        WriteCase{"HexUpperCase", 3, 2, int32Bytes(0xab), "\"0002\",\"00\"", "\"0002\",\"AB\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case cannot be stored: over 8 characters, a comma, quote, CR or LF, 12345 or -1000 needing
// 5 places in a 4-wide field, 0x100 needing 3 hex digits in 2, a number given as 2 bytes, and
// records outside 1 to 3; the file must stay byte-identical after all of them.
TEST_F(ItemTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = clerks();
    auto name = find(11, 1);
    auto number = find(11, 2);
    auto hex = find(11, 3);
    struct Refused {
        const char* why;
        const tagPGMITEMFINDDATA* f;
        int record;
        std::string data;
    } cases[] = {
        {"text too long", &name, 1, "ANNALIESE"},
        {"comma", &name, 1, "A,B"},
        {"quote", &name, 1, "A\"B"},
        {"carriage return", &name, 1, "A\rB"},
        {"line feed", &name, 1, "A\nB"},
        {"number too wide", &number, 1, int32Bytes(12345)},
        {"negative too wide", &number, 1, int32Bytes(-1000)},
        {"hex too wide", &hex, 1, int32Bytes(0x100)},
        {"number of 2 bytes", &number, 1, std::string("\x01\x00", 2)},
        {"record 0", &name, 0, "X"},
        {"record past the item", &name, 4, "X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handle.SetPGMItem(c.f, c.record, c.data.data(), static_cast<int>(c.data.size())),
                  0)
            << c.why;
    }
    EXPECT_EQ(handle.SetPGMItem(nullptr, 1, "X", 1), 0);
    EXPECT_EQ(handle.SetPGMItem(&name, 1, nullptr, 1), 0);
    EXPECT_EQ(clerks(), before);
}

// Each of the six bytes becomes two hex digits in order, filling the 12-wide field exactly; a
// seventh byte would need 14 digits and is refused.
TEST_F(ItemTest, StampBytesGoToAHexFieldOfWidth12) {
    auto stamp = find(36, 1);
    const unsigned char bytes[6] = {0x09, 0x05, 0x14, 0x21, 0x04, 0x17};
    ASSERT_EQ(handle.SetPGMItem(&stamp, stamp.RecordArg, bytes, 6), 1);
    EXPECT_EQ(Sandbox::readFile(mainte / "FILE036P.TXT"), "000001,\"090514210417\"\r\n");
    const unsigned char seven[7] = {};
    EXPECT_EQ(handle.SetPGMItem(&stamp, 1, seven, 7), 0);
}

// For text the read size is 8 without the terminator, so each value goes back exactly as read; any
// change in padding, case or zero fill on the way would alter the file.
TEST_F(ItemTest, WritingTheReadValueBackChangesNoByte) {
    const std::string before = clerks();
    for (int item = 1; item <= 4; ++item) {
        auto f = find(11, item);
        for (int record = f.Record; record < f.Record + f.Count; ++record) {
            char value[64];
            int size = sizeof value;
            ASSERT_EQ(handle.GetPGMItem(&f, record, value, &size), 1);
            ASSERT_EQ(handle.SetPGMItem(&f, record, value, size), 1);
        }
    }
    EXPECT_EQ(clerks(), before);
}

TEST_F(ItemTest, DamagedLinesAreRefusedAndOtherRecordsKept) {
    // Record 2 is cut short in its middle; records 1 and 3 are whole.
    std::string damaged =
        replaced(itemtest::kClerks, "000002,\"BERT    \",\"0002\",\"00\"", "000002,\"BERT");
    Sandbox::writeFile(mainte / "FILE011P.TXT", damaged);
    auto name = find(11, 1);
    char text[16];
    int size = sizeof text;
    // The cut line has no complete name field, so it is neither read nor rewritten.
    EXPECT_EQ(handle.GetPGMItem(&name, 2, text, &size), 0);
    EXPECT_EQ(handle.SetPGMItem(&name, 2, "X", 1), 0);
    EXPECT_EQ(clerks(), damaged);
    // Record 3 lies behind the short line; its slot moved, its number finds it.
    ASSERT_EQ(handle.SetPGMItem(&name, 3, "CLARA", 5), 1);
    EXPECT_EQ(clerks(), replaced(damaged, "CORA    ", "CLARA   "));
    size = sizeof text;
    ASSERT_EQ(handle.GetPGMItem(&name, 3, text, &size), 1);
    EXPECT_EQ(std::string(text), "CLARA   ");
}

// The quoted "0x2 " is not a decimal number, so record 2 fails to read while record 1 of the same
// item still reads.
TEST_F(ItemTest, GarbageNumbersAreNotRead) {
    Sandbox::writeFile(mainte / "FILE011P.TXT",
                       replaced(itemtest::kClerks, "\"0002\"", "\"0x2 \""));
    int32_t value = 0;
    int size = 4;
    auto number = find(11, 2);
    EXPECT_EQ(handle.GetPGMItem(&number, 2, &value, &size), 0);
    size = 4;
    EXPECT_EQ(handle.GetPGMItem(&number, 1, &value, &size), 1);
}

// Records 2 to 3 of each find are asked for, and the first record read goes to index 1, so index 0
// stays default. The empty find is skipped and its vector keeps the 77. Asking for 3 records from
// record 2 reaches record 4 and fails, and finds from two programs also fail.
TEST_F(ItemTest, GetPGMItemsReadsRowsIntoArraysAtAnOffset) {
    tagPGMITEMFINDDATA finds[4] = {find(11, 1), find(11, 2), {}, find(11, 3)};
    std::vector<tagPGMITEMDATA> items[4];
    items[2].resize(1);
    items[2][0].Value = 77;
    ASSERT_EQ(handle.GetPGMItems(finds, 4, 2, 2, items, 1), 1);
    ASSERT_EQ(items[0].size(), 3u);
    EXPECT_EQ(items[0][1].Text, "BERT    ");
    EXPECT_EQ(items[0][2].Text, "CORA    ");
    EXPECT_EQ(items[0][0].Record, 0);  // not read
    EXPECT_EQ(items[1][2].Value, 3);
    EXPECT_EQ(items[3][2].Value, 255);
    EXPECT_EQ(items[2][0].Value, 77);  // the item the definition lacks is left alone
    EXPECT_EQ(handle.GetPGMItems(finds, 4, 2, 3, items, 0), 0);  // record 4 is past the items
    tagPGMITEMFINDDATA mixed[2] = {find(11, 1), find(36, 1)};
    EXPECT_EQ(handle.GetPGMItems(mixed, 2, 1, 1, items, 0), 0);
}

// Record 2 is one byte longer, so no later record lies in its fixed slot;
// an in-order read still finds every line by its number.
TEST_F(ItemTest, GetPGMItemsReadsARaggedFileInOrder) {
    // Both items cover 500 records; I002's value type 0 makes it text in field 2, whose width is
    // 3.
    Sandbox::writeFile(ini,
                       "[FILE0011]\r\nFIELDCNT=2\r\nF001=1,1,4,3\r\nF002=2,2,3,2\r\n"
                       "I001=1,1,500,1,1\r\nI002=2,1,500,1,0\r\n");
    std::string text = "\"C\",\"Ragged\"\r\n";
    for (int r = 1; r <= 500; ++r) {
        char line[64];
        std::snprintf(line, sizeof line, "%06d,\"%04d\",\"%s\"\r\n", r, r, r == 2 ? "abcd" : "abc");
        text += line;
    }
    Sandbox::writeFile(mainte / "FILE011P.TXT", text);
    tagPGMITEMFINDDATA finds[2] = {find(11, 1), find(11, 2)};
    std::vector<tagPGMITEMDATA> items[2];
    EXPECT_EQ(handle.GetPGMItems(finds, 2, 1, 500, items, 0), 0);  // record 2 has no 3-wide value
    EXPECT_EQ(handle.GetPGMItems(finds, 1, 1, 500, items, 0), 1);
    ASSERT_EQ(items[0].size(), 500u);
    for (int r = 1; r <= 500; ++r) EXPECT_EQ(items[0][static_cast<std::size_t>(r - 1)].Value, r);
    // Records 3 to 500 with offset 0 land at indexes 0 to 497, so index 497 holds record 500.
    EXPECT_EQ(handle.GetPGMItems(finds, 2, 3, 498, items, 0), 1);
    EXPECT_EQ(items[1][497].Text, "abc");
    EXPECT_EQ(items[0][497].Value, 500);
}

// start is the first record looked at; expected is the record number returned, 0 for none and -1
// for refused arguments.
struct SearchCase {
    const char* name;
    int item;
    int start;
    const char* text;
    int direction;
    int option;
    int expected;
};

class ItemSearch : public ItemTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ItemSearch, FindsTheRecord) {
    const SearchCase& c = GetParam();
    auto f = find(11, c.item);
    EXPECT_EQ(handle.SearchPGMItem(&f, c.start, c.text, static_cast<int>(std::strlen(c.text)),
                                   c.direction, c.option, 0),
              c.expected);
}

// Without options the match is a case-blind part of the value, the start record itself counts and
// the search does not wrap; MatchCase makes "bert" miss "BERT", and whole-value matching ignores
// the padded field's trailing blanks. Hex item 3 is compared as decimal text, so "255" finds
// record 3's FF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSearch,
    ::testing::Values(SearchCase{"PartAnyCaseDown", 1, 1, "or", CPgmHandle::kSearchDown, 0, 3},
                      SearchCase{"StartsAtStart", 1, 3, "cora", CPgmHandle::kSearchDown, 0, 3},
                      SearchCase{"NoWrap", 1, 2, "anna", CPgmHandle::kSearchDown, 0, 0},
                      SearchCase{"Up", 1, 3, "a", CPgmHandle::kSearchUp, 0, 3},
                      SearchCase{"UpFromTwo", 1, 2, "NN", CPgmHandle::kSearchUp, 0, 1},
                      SearchCase{"MatchCase", 1, 1, "bert", CPgmHandle::kSearchDown,
                                 CPgmHandle::kMatchCase, 0},
                      SearchCase{"WholeValue", 1, 1, "BER", CPgmHandle::kSearchDown,
                                 CPgmHandle::kMatchWholeValue, 0},
                      SearchCase{"WholeValueIgnoresBlanks", 1, 1, "bert", CPgmHandle::kSearchDown,
                                 CPgmHandle::kMatchWholeValue, 2},
                      SearchCase{"NumberAsDecimalText", 3, 1, "255", CPgmHandle::kSearchDown,
                                 CPgmHandle::kMatchWholeValue, 3},
                      SearchCase{"BadDirection", 1, 1, "A", 5, 0, -1},
                      SearchCase{"StartOutsideTheItem", 1, 9, "A", CPgmHandle::kSearchDown, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The third queued value is over 8 characters, so Commit writes none of them; the next Commit
// holds only the two new adds, which shows the failed Commit also emptied the queue.
TEST_F(ItemTest, BatchIsAllOrNothing) {
    const std::string before = clerks();
    auto name = find(11, 1);
    auto number = find(11, 2);
    const int32_t n = 99;
    CPgmItemBatch batch(handle);
    batch.Add(&name, 1, "AXEL", 4);
    batch.Add(&number, 1, &n, 4);
    batch.Add(&name, 2, "TOO LONG NAME", 13);
    EXPECT_EQ(batch.Commit(), 0);
    EXPECT_EQ(clerks(), before);

    batch.Add(&name, 1, "AXEL", 4);
    batch.Add(&number, 1, &n, 4);
    EXPECT_EQ(batch.Commit(), 1);
    EXPECT_EQ(clerks(), replaced(replaced(before, "ANNA    ", "AXEL    "), "\"0001\"", "\"0099\""));

    auto stamp = find(36, 1);
    // Add refuses a find from another program file; after that refusal Commit fails, and a Commit
    // of the now empty queue returns 1.
    EXPECT_EQ(batch.Add(&name, 1, "A", 1), 1);
    EXPECT_EQ(batch.Add(&stamp, 1, "\x01", 1), 0);  // another file
    EXPECT_EQ(batch.Commit(), 0);
    EXPECT_EQ(batch.Commit(), 1);  // the queue was emptied
}

// While another ProgramFileLock holds the file, writes from this process and from a child process
// are refused and the file stays as it was, but reads still succeed; once the lock leaves scope
// the same write succeeds.
TEST_F(ItemTest, WritesAreRefusedWhileTheFileIsOpenForEditing) {
    const std::string before = clerks();
    auto name = find(11, 1);
    {
        platform::ProgramFileLock editor(mainte / "FILE011P.TXT");
        ASSERT_TRUE(editor.locked());
        EXPECT_EQ(handle.SetPGMItem(&name, 1, "X", 1), 0);
        EXPECT_EQ(testsupport::runInChild([&] { return handle.SetPGMItem(&name, 1, "Y", 1); }), 0);
        EXPECT_EQ(clerks(), before);
        char text[16];
        int size = sizeof text;
        EXPECT_EQ(handle.GetPGMItem(&name, 1, text, &size), 1);  // reading goes on
    }
    EXPECT_EQ(handle.SetPGMItem(&name, 1, "X", 1), 1);
}

// Two processes write different items of one file at the same time, many
// times over; every last write of each must be in the file.
TEST_F(ItemTest, TwoProcessesWritingDifferentItemsLoseNothing) {
    auto name = find(11, 1);
    auto number = find(11, 2);
    constexpr int kRounds = 30;
    // The child rewrites item 2 of record 2 and the parent item 1 of record 3 in the same file; a
    // missing final value would mean one writer saved a stale copy over the other's change.
    testsupport::ChildProcess other([&] {
        for (int i = 1; i <= kRounds; ++i) {
            int32_t v = i;
            if (handle.SetPGMItem(&number, 2, &v, 4) != 1) return 1;
        }
        return 0;
    });
    bool ok = true;
    for (int i = 1; i <= kRounds; ++i) {
        std::string text = "N" + std::to_string(i);
        ok = ok && handle.SetPGMItem(&name, 3, text.data(), static_cast<int>(text.size())) == 1;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(readNumber(handle, number, 2), kRounds);
    char text[16];
    int size = sizeof text;
    ASSERT_EQ(handle.GetPGMItem(&name, 3, text, &size), 1);
    EXPECT_EQ(std::string(text), "N30     ");
}

// Program 90, listed in DATAFILES, gets a .DAT file and others .TXT; the second argument picks the
// DEFAULT folder, and a handle given no paths returns an empty string.
TEST_F(ItemTest, DataFilesAreFoundByTheirExtension) {
    EXPECT_EQ(handle.PgmFilePath(90, false), (mainte / "FILE090P.DAT").string());
    EXPECT_EQ(handle.PgmFilePath(11, true), (defaults / "FILE011P.TXT").string());
    CPgmHandle empty;
    EXPECT_EQ(empty.PgmFilePath(11, false), "");
}

// The file named by CAPTIONINI is looked for in the parent of DEFAULT; without it the call returns
// 0 and an empty path, and a name with a directory part is refused.
TEST_F(ItemTest, CaptionIniLiesInTheModelFolder) {
    std::string path;
    EXPECT_EQ(handle.GetCutilProfile(path), 0);  // not there yet
    EXPECT_EQ(path, "");
    Sandbox::writeFile(defaults.parent_path() / "CAP301.INI", "[CAPTION_PGM_MENU_011]\r\n");
    EXPECT_EQ(handle.GetCutilProfile(path), 1);
    EXPECT_EQ(path, (defaults.parent_path() / "CAP301.INI").string());
    Sandbox::writeFile(ini, "[SYSTEM]\r\nCAPTIONINI=../CAP301.INI\r\n");
    EXPECT_EQ(handle.GetCutilProfile(path), 0);  // only a plain name
}

// A null, empty, missing or directory path is refused and leaves the stored path empty.
TEST(CEcrIniHandle, RefusesAMissingDefinitionIni) {
    testsupport::Sandbox sandbox;
    CEcrIniHandle handle;
    EXPECT_EQ(handle.SetIniFilePath(nullptr), 0);
    EXPECT_EQ(handle.SetIniFilePath(""), 0);
    EXPECT_EQ(handle.SetIniFilePath((sandbox.root() / "none.INI").c_str()), 0);
    EXPECT_EQ(handle.SetIniFilePath(sandbox.root().c_str()), 0);
    EXPECT_EQ(handle.GetIniFilePath(), "");
}

}  // namespace
