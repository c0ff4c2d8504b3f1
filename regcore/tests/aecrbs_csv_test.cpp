/*
 * Tests the CSV reader and writer of the C API on files in a sandbox folder for each test.
 * readRecords writes a string to a file and reads it record by record into an array of char
 * pointers that the test owns. It frees each field with AecrbsFree and expects the reader to have
 * nulled every entry after its last read. Reading is checked with tables of field rules, long
 * fields and lines, CR LF pairs split across 64 KiB blocks, and a slow character-by-character
 * model on random input. Writing is checked for quoting, the record size limit, cancel, and the
 * target file being replaced only when the writer is deleted.
 */
#include "regcore/aecrbs_csv.h"

#include "regcore/aecrbs_base.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

using Field = std::optional<std::string>;
using Record = std::vector<Field>;

class CsvTest : public testsupport::SandboxTest {
protected:
    // Builds a file name inside the sandbox root.
    std::string path(const std::string& name) const { return (sandbox.root() / name).string(); }

    // Every record of `contents`, read with an array of `width` entries.
    std::vector<Record> readAll(const std::string& contents, int width) const {
        // A bound of 1000 records is ample for the table cases, which hold only a few records
        // each.
        return readRecords(contents, width, 1000);
    }
    std::vector<Record> readAllUnbounded(const std::string& contents, int width) const {
        // Every record takes at least one byte of input, so a bound one larger than the input
        // never cuts a correct read short.
        return readRecords(contents, width, contents.size() + 1);
    }

private:
    std::vector<Record> readRecords(const std::string& contents, int width,
                                    std::size_t maxRecords) const {
        Sandbox::writeFile(path("in.csv"), contents);
        AecrbsCSVR* reader = AecrbsCreateCSVR(0, path("in.csv").c_str());
        EXPECT_NE(reader, nullptr);
        std::vector<Record> records;
        // The array starts with every entry null. With width 0 it is empty, which the "no array"
        // case uses.
        std::vector<char*> fields(static_cast<std::size_t>(width));
        // A bound so that a reader that never ends fails the test.
        while (records.size() < maxRecords && AecrbsReadCsvRecord(reader, fields.data(), width) == 1) {
            Record record;
            for (char* field : fields) {
                // A null entry marks a field the record did not have, kept apart from an empty
                // field.
                record.push_back(field ? Field(field) : std::nullopt);
                // The reader allocates each field; the test copies it first and then frees it,
                // null entries included.
                AecrbsFree(field);
            }
            records.push_back(record);
        }
        // After the final read every entry must be null, so no pointer from the last record is
        // left behind.
        for (char* field : fields) EXPECT_EQ(field, nullptr);
        EXPECT_EQ(AecrbsDeleteCSVR(reader), 1);
        return records;
    }
};

struct ReadCase {
    const char* name;
    std::string contents;
    int width;
    std::vector<Record> expected;
};

TEST_F(CsvTest, ReadsRecordsByTheFieldRules) {
    const Field none = std::nullopt;
    // CR LF inside quotes becomes "\n", while a lone CR inside quotes is kept. An unterminated
    // quote runs to end of file. Text after a closing quote joins the field, and a quote in an
    // unquoted field is literal. Extra fields beyond width are dropped and missing ones stay null.
    // Width 0 still counts each record.
    const ReadCase cases[] = {
        {"quoted comma", "a,\"b,c\",d\r\n", 3, {{"a", "b,c", "d"}}},
        {"doubled quote", "\"x\"\"y\"\r\n", 1, {{"x\"y"}}},
        {"quoted line break", "\"l1\r\nl2\",z\r\nnext\r\n", 2, {{"l1\nl2", "z"}, {"next", none}}},
        {"empty line", "a\r\n\r\nb\r\n", 1, {{"a"}, {""}, {"b"}}},
        {"no final line break", "a,b\r\nc,d", 2, {{"a", "b"}, {"c", "d"}}},
        {"trailing comma at end", "a,", 2, {{"a", ""}}},
        {"empty file", "", 2, {}},
        {"lone line feed", "\n", 1, {{""}}},
        {"unix line ends", "a\nb\n", 1, {{"a"}, {"b"}}},
        {"lone carriage return", "a\rb\r\n", 1, {{"a"}, {"b"}}},
        {"more fields than entries", "a,b,c\r\nd\r\n", 2, {{"a", "b"}, {"d", none}}},
        {"unterminated quote", "\"abc,def\r\nghi", 1, {{"abc,def\nghi"}}},
        {"text after closing quote", "\"ab\"cd,e\r\n", 2, {{"abcd", "e"}}},
        {"quote inside unquoted", "ab\"c,d\r\n", 2, {{"ab\"c", "d"}}},
        {"empty quoted", "\"\",\"\"\"\"\r\n", 2, {{"", "\""}}},
        {"carriage return in quotes kept alone", "\"a\rb\"\r\n", 1, {{"a\rb"}}},
        {"no array", "a,b\r\nc\r\n", 0, {{}, {}}},
        // NUL bytes are ordinary characters: the field holds them (so it reads
        // as ending there) and the line goes on.
        {"nul byte",
         std::string("a\0b,c\r\nd\0\r\n\0", 12),
         2,
         {{"a", "c"}, {"d", none}, {"", none}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.contents, c.width), c.expected);
    }
}

TEST_F(CsvTest, LongFieldsAreCutAndLongLinesRead) {
    // A line of 100 KB: one field cut at 2047 bytes, the rest of the line
    // read in many pieces, and the next record untouched.
    const std::string huge(100 * 1024, 'x');
    // The 100 KB field is far larger than the 2047-byte cut, yet "end" must still be the third
    // field and "next" its own record.
    const auto records = readAll("start," + huge + ",end\r\nnext\r\n", 3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], "start");
    EXPECT_EQ(records[0][1], std::string(2047, 'x'));
    EXPECT_EQ(records[0][2], "end");
    EXPECT_EQ(records[1][0], "next");

    // After the 2047-byte cut, the doubled quote and the closing quote must still be parsed, so
    // "b" stays the second field.
    const auto quoted = readAll("\"" + huge + "\"\"\",b\r\n", 2);
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0][0], std::string(2047, 'x'));
    EXPECT_EQ(quoted[0][1], "b");
}

TEST_F(CsvTest, LineBreakPairsAcrossBlockBoundariesAreJoined) {
    // Put "\r\n" at every position around the reader's 64 KiB blocks.
    for (std::size_t shift = 65530; shift < 65540; ++shift) {
        SCOPED_TRACE(shift);
        const std::string first(shift, 'a');
        const auto records = readAll("\"" + first + "\r\nz\"\r\nnext\r\n", 1);
        ASSERT_EQ(records.size(), 2u);
        // The CR LF falls in the part of the quoted field beyond the cut, so only the 2047-byte
        // size is checked, and a single record must result.
        EXPECT_EQ(records[0][0]->size(), 2047u);
        EXPECT_EQ(records[1][0], "next");
        // Unquoted form: shift commas make empty fields, and width 1 keeps only the first. The CR
        // LF must still end one record, not two.
        const auto plain = readAll(std::string(shift, ',') + "\r\nnext\r\n", 1);
        ASSERT_EQ(plain.size(), 2u);
        EXPECT_EQ(plain[1][0], "next");
    }
}

// The reader's result worked out the slow way: "\r\n" becomes "\n" first,
// then every character goes through the field table one at a time.
std::vector<Record> modelRecords(const std::string& contents, int width) {
    // kNext[state][class] uses class 0 for a comma, 1 for a quote, 2 for a line break and 3 for
    // anything else. The kFieldEnd and kRecordEnd rows are empty because the loop stops in those
    // states. For example, "x""y" goes kOpened, then kQuoted for x, then kQuoteInQuoted, then
    // kQuoted again, storing one quote, then y, and ends as x"y.
    enum { kStart, kFieldEnd, kRecordEnd, kUnquoted, kQuoted, kQuoteInQuoted, kOpened };
    static constexpr int kNext[7][4] = {
        {kFieldEnd, kOpened, kRecordEnd, kUnquoted}, {}, {},
        {kFieldEnd, kUnquoted, kRecordEnd, kUnquoted}, {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},
        {kFieldEnd, kQuoted, kRecordEnd, kUnquoted}, {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},
    };
    std::string text;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // Drops the CR of each CR LF pair. A lone CR stays and ends a record as class 2.
        if (!(contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')) {
            text += contents[i];
        }
    }
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < text.size()) {
        // Entries beyond the fields the record holds stay null.
        Record record(static_cast<std::size_t>(width), std::nullopt);
        for (int index = 0;; ++index) {
            std::string field;
            int state = kStart;
            while (at < text.size() && state != kFieldEnd && state != kRecordEnd) {
                const char c = text[at++];
                const int cls = c == ',' ? 0 : c == '"' ? 1 : (c == '\r' || c == '\n') ? 2 : 3;
                state = kNext[state][cls];
                // Only a character that moves into kUnquoted or kQuoted is stored, so commas, line
                // breaks and opening or closing quotes are not. The 2047 limit matches the
                // reader's field cut.
                if ((state == kUnquoted || state == kQuoted) && field.size() < 2047) field += c;
            }
            // The caller sees each field as a C string.
            if (index < width) record[static_cast<std::size_t>(index)] = field.substr(0, field.find('\0'));
            // A line break or the end of text ends the record. A comma ends only the field, unless
            // it is the last byte.
            if (state != kFieldEnd || at == text.size()) {
                // A comma as the very last byte still leaves one empty field.
                if (state == kFieldEnd && index + 1 < width) record[static_cast<std::size_t>(index) + 1] = "";
                break;
            }
        }
        records.push_back(record);
    }
    return records;
}

TEST_F(CsvTest, ReadsMultiBlockFilesLikeTheCharacterByCharacterModel) {
    // Random text made of the characters that matter, in runs of every
    // length, over several 64 KiB blocks.
    const std::string pieces[] = {",", "\"", "\"\"", "\r\n", "\r",   "\n",
                                  "abc", "x", "\"q\",", std::string(70, 'L')};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
        std::string contents;
        while (contents.size() < 200 * 1024) {
            contents += pieces[pick(random)];
            // Rare 3000-byte runs go past the 2047-byte cut, and NUL bytes check that they pass
            // through as ordinary characters.
            if (random() % 2000 == 0) contents += std::string(3000, 'z');
            if (random() % 500 == 0) contents += '\0';
        }
        const auto expected = modelRecords(contents, 6);
        // Makes sure the random input really produced many records before comparing.
        ASSERT_GT(expected.size(), 1000u);
        EXPECT_EQ(readAllUnbounded(contents, 6), expected);
    }
}

TEST_F(CsvTest, NullHandlesAndMissingFilesFail) {
    // The fields are preset to non-null values, which must be nulled even when the reader handle
    // is null.
    char* fields[2] = {reinterpret_cast<char*>(1), reinterpret_cast<char*>(1)};
    EXPECT_EQ(AecrbsReadCsvRecord(nullptr, fields, 2), 0);
    EXPECT_EQ(fields[0], nullptr);
    EXPECT_EQ(fields[1], nullptr);
    EXPECT_EQ(AecrbsDeleteCSVR(nullptr), 0);
    EXPECT_EQ(AecrbsCreateCSVR(0, path("missing.csv").c_str()), nullptr);
    EXPECT_EQ(AecrbsCreateCSVR(0, nullptr), nullptr);
    EXPECT_EQ(AecrbsSetCsvReitem(nullptr, "a", 0), 0);
    EXPECT_EQ(AecrbsWriteCsvRecord(nullptr), 0);
    EXPECT_EQ(AecrbsCancelCsvRecord(nullptr), 0);
    EXPECT_EQ(AecrbsDeleteCSVW(nullptr), 0);
    // A path in a missing folder must fail to open for writing.
    EXPECT_EQ(AecrbsCreateCSVW(0, path("no/such/folder.csv").c_str()), nullptr);
    // The sandbox folder itself must not open as an output file.
    EXPECT_EQ(AecrbsCreateCSVW(0, sandbox.root().c_str()), nullptr);
}

// Regression: a folder opened as a CSV file gave a handle whose first read
// said "end of file"; opening a folder as a file fails.
TEST_F(CsvTest, AFolderIsNoCsvFile) {
    fs::create_directories(path("folder.csv"));
    EXPECT_EQ(AecrbsCreateCSVR(0, path("folder.csv").c_str()), nullptr);
    // A symbolic link to a folder is refused for reading as well.
    fs::create_symlink(path("folder.csv"), path("link.csv"));
    EXPECT_EQ(AecrbsCreateCSVR(0, path("link.csv").c_str()), nullptr);
    EXPECT_EQ(AecrbsCreateCSVW(0, path("folder.csv").c_str()), nullptr);
}

struct WriteCase {
    const char* name;
    std::vector<std::pair<const char*, int>> fields;  // text (may be null), quote flag
    std::string line;
};

TEST_F(CsvTest, WritesFieldsByTheQuotingRules) {
    // Quoted text has its inner quotes doubled. A null field writes nothing between commas even
    // when the quote flag is set. A double-byte pair is copied whole, but a quote after the 0x81
    // lead byte is still doubled.
    const WriteCase cases[] = {
        {"plain", {{"a", 0}, {"b", 0}}, "a,b"},
        {"quoted with inner quotes", {{"He said \"hi\"", 1}}, "\"He said \"\"hi\"\"\""},
        {"two nulls", {{nullptr, 0}, {nullptr, 1}}, ","},
        {"null then text", {{nullptr, 1}, {"x", 0}}, ",x"},
        {"empty quoted", {{"", 1}}, "\"\""},
        {"double-byte copied whole", {{"\x82\xA0\x81\x40", 1}}, "\"\x82\xA0\x81\x40\""},
        {"quote after a lead byte", {{"\x81\"", 1}}, "\"\x81\"\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("out.csv").c_str());
        ASSERT_NE(writer, nullptr);
        for (const auto& [text, quote] : c.fields) {
            EXPECT_EQ(AecrbsSetCsvReitem(writer, text, quote), 1);
        }
        EXPECT_EQ(AecrbsWriteCsvRecord(writer), 1);
        EXPECT_EQ(AecrbsDeleteCSVW(writer), 1);
        EXPECT_EQ(Sandbox::readFile(path("out.csv")), c.line + "\r\n");
    }
}

TEST_F(CsvTest, WrittenRecordsReadBackUnchanged) {
    const std::vector<std::vector<std::string>> data = {
        {"He said \"hi\"", "a,b", "line\nbreak", ""},
        {"\"", "plain", "\x82\xA0\x82\xA2", "end"},
    };
    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("round.csv").c_str());
    ASSERT_NE(writer, nullptr);
    for (const auto& record : data) {
        // Every field is written with the quote flag set, so commas, quotes, line breaks and empty
        // text read back unchanged.
        for (const auto& field : record) AecrbsSetCsvReitem(writer, field.c_str(), 1);
        ASSERT_EQ(AecrbsWriteCsvRecord(writer), 1);
    }
    ASSERT_EQ(AecrbsDeleteCSVW(writer), 1);
    const auto records = readAll(Sandbox::readFile(path("round.csv")), 4);
    ASSERT_EQ(records.size(), data.size());
    for (std::size_t r = 0; r < data.size(); ++r) {
        for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(records[r][f], data[r][f]);
    }
}

TEST_F(CsvTest, CancelDropsThePendingRecordAndDeleteDoesNotWriteIt) {
    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("out.csv").c_str());
    AecrbsSetCsvReitem(writer, "dropped", 0);
    // Cancel drops "dropped" before anything reaches the file.
    EXPECT_EQ(AecrbsCancelCsvRecord(writer), 1);
    AecrbsSetCsvReitem(writer, "kept", 0);
    AecrbsWriteCsvRecord(writer);
    AecrbsSetCsvReitem(writer, "pending", 0);
    // "pending" was never written by AecrbsWriteCsvRecord, so deleting the writer drops it.
    EXPECT_EQ(AecrbsDeleteCSVW(writer), 1);
    EXPECT_EQ(Sandbox::readFile(path("out.csv")), "kept\r\n");
}

TEST_F(CsvTest, AFieldThatWouldOverflowTheRecordIsRefused) {
    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("out.csv").c_str());
    const std::string big(4000, 'a');
    EXPECT_EQ(AecrbsSetCsvReitem(writer, big.c_str(), 0), 1);  // 4000
    EXPECT_EQ(AecrbsSetCsvReitem(writer, big.c_str(), 0), 1);  // 8001
    // 190 more with the comma fills the record to exactly 8191 bytes.
    EXPECT_EQ(AecrbsSetCsvReitem(writer, std::string(189, 'b').c_str(), 0), 1);
    // At 8191 bytes nothing more fits, not even "c" with its comma.
    EXPECT_EQ(AecrbsSetCsvReitem(writer, "c", 0), 0);
    EXPECT_EQ(AecrbsSetCsvReitem(writer, nullptr, 0), 0);  // a lone comma no longer fits
    // Quoting counts: 2100 quotes become 4202 bytes.
    EXPECT_EQ(AecrbsCancelCsvRecord(writer), 1);
    EXPECT_EQ(AecrbsSetCsvReitem(writer, big.c_str(), 0), 1);
    // 4000 plus a comma plus 4202 is 8203, more than 8191, so the field is refused. The record is
    // left as it was, and "tail" follows big directly.
    EXPECT_EQ(AecrbsSetCsvReitem(writer, std::string(2100, '"').c_str(), 1), 0);
    EXPECT_EQ(AecrbsSetCsvReitem(writer, "tail", 1), 1);
    EXPECT_EQ(AecrbsWriteCsvRecord(writer), 1);
    EXPECT_EQ(AecrbsDeleteCSVW(writer), 1);
    EXPECT_TRUE(Sandbox::readFile(path("out.csv")) == big + ",\"tail\"\r\n");
}

TEST_F(CsvTest, TheOldFileStaysUntilTheWriterIsDone) {
    Sandbox::writeFile(path("out.csv"), "old\r\n");
    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("out.csv").c_str());
    AecrbsSetCsvReitem(writer, "new", 0);
    AecrbsWriteCsvRecord(writer);
    // Before the writer is deleted, the target file still holds its old contents even though a
    // record was written.
    EXPECT_EQ(Sandbox::readFile(path("out.csv")), "old\r\n");
    EXPECT_EQ(AecrbsDeleteCSVW(writer), 1);
    EXPECT_EQ(Sandbox::readFile(path("out.csv")), "new\r\n");
    // Nothing else is left in the folder (the temporary file was ".out.csv.*").
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(sandbox.root())) {
        // Counts every entry whose name contains "out.csv", which includes any temporary file left
        // behind.
        if (entry.path().filename().string().find("out.csv") != std::string::npos) ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(CsvTest, AWriterWithoutRecordsLeavesAnEmptyFile) {
    Sandbox::writeFile(path("out.csv"), "old\r\n");
    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path("out.csv").c_str());
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(AecrbsDeleteCSVW(writer), 1);
    // Deleting a writer that wrote no record still replaces the old file, leaving it empty.
    EXPECT_EQ(Sandbox::readFile(path("out.csv")), "");
}

}  // namespace
