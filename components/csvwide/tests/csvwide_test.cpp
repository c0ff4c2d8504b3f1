// The wide-character CSV reader: character sets, the record rules and the
// entry form of a record.

#include "csvwide/csvwide.h"

#include "platform/codepage.h"
#include "platform/unicode.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// One entry of a record as read back: the head's non-empty flag and type, and the data as UTF-16
// units.
struct Entry {
    std::int32_t nonEmpty;
    std::int32_t type;
    std::u16string text;
    bool operator==(const Entry&) const = default;
};

// The records of ASCII `text` worked out the slow way: every character goes
// through the field table one at a time; CR LF ends a record once, and a
// line with nothing on it is no record.
std::vector<std::vector<Entry>> modelRecords(const std::string& text) {
    // kFieldEnd and kRecordEnd stop a field; kOpened follows an opening quote, and kQuoteInQuoted
    // follows a quote met inside quotes.
    enum { kStart, kFieldEnd, kRecordEnd, kUnquoted, kQuoted, kQuoteInQuoted, kOpened };
    // Rows are states and columns the class of the character: comma, quote, CR or LF, anything
    // else. The two stop rows stay empty because the scan leaves the field on reaching them. A
    // quote after a quote inside quotes goes back to kQuoted and is kept, which is how "" becomes
    // one quote; a quote in an unquoted field is plain text.
    static constexpr int kNext[7][4] = {
        {kFieldEnd, kOpened, kRecordEnd, kUnquoted},
        {},
        {},
        {kFieldEnd, kUnquoted, kRecordEnd, kUnquoted},
        {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},
        {kFieldEnd, kQuoted, kRecordEnd, kUnquoted},
        {kQuoted, kQuoteInQuoted, kQuoted, kQuoted},
    };
    std::vector<std::vector<Entry>> records;
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<Entry> record;
        int state = kStart;
        do {
            // The type is decided by the field's first character alone; at is always inside the
            // text here, because both loops enter only with text left.
            Entry entry{0, text[at] == '"' ? kCsvwQuotedText : kCsvwText, u""};
            state = kStart;
            while (at < text.size() && state != kFieldEnd && state != kRecordEnd) {
                const char c = text[at++];
                const int cls = c == ',' ? 0 : c == '"' ? 1 : (c == '\r' || c == '\n') ? 2 : 3;
                state = kNext[state][cls];
                if (state == kUnquoted || state == kQuoted) entry.text += static_cast<char16_t>(c);
            }
            // A CR that ends a record swallows a following LF, so CR LF is one end; a lone CR or
            // LF ends a record as well.
            if (state == kRecordEnd && text[at - 1] == '\r' && at < text.size() &&
                text[at] == '\n') {
                ++at;
            }
            entry.nonEmpty = entry.text.empty() ? 0 : 1;
            record.push_back(entry);
        } while (state == kFieldEnd && at < text.size());
        // A lone unquoted empty value is a blank line and is dropped; a lone "" is quoted and
        // stays.
        if (!(record.size() == 1 && record[0].text.empty() && record[0].type == kCsvwText)) {
            records.push_back(record);
        }
    }
    return records;
}

class CsvwideTest : public testsupport::SandboxTest {
protected:
    // Writes `bytes` as the sandbox's input file and opens it with the only separator, quote and
    // line end that Csvw_Open accepts.
    long open(const std::string& bytes) {
        path = (sandbox.root() / "in.csv").string();
        testsupport::Sandbox::writeFile(path, bytes);
        wide = platform::unicode::utf8ToUtf16(path);
        Csvw_DefsTag defs{wide.c_str(), 4, 3, 1, 0x00010001, u',', u'"', 0x0D0A, {0, 0}};
        return Csvw_Open(&defs, 0);
    }

    // Every record of the file, each as its entries; `utf8`: read by
    // Csvw_ReadUtf8, each byte of the data widened to one unit.
    std::vector<std::vector<Entry>> readAll(long h, bool utf8 = false) {
        std::vector<std::vector<Entry>> records;
        for (;;) {
            // Count and size are asked before read, for the same pending record; at the end the
            // count is 0 and the size is the end entry's head alone.
            const int columns = Csvw_GetColumnCnt(h);
            const int size = utf8 ? Csvw_GetLineSizeUtf8(h) : Csvw_GetLineSize(h);
            EXPECT_GE(columns, 0);
            EXPECT_GE(size, kCsvwHeadSize);
            std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
            int used = 0;
            const int r = utf8 ? Csvw_ReadUtf8(h, buffer.data(), size, &used)
                               : Csvw_Read(h, buffer.data(), size, &used);
            // Any result other than 1 must be the end of the text.
            if (r != 1) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(columns, 0);
                break;
            }
            // The size asked beforehand must be exactly what read writes.
            EXPECT_EQ(used, size);
            std::vector<Entry> record;
            std::size_t at = 0;
            for (;;) {
                std::int32_t head[3];
                std::memcpy(head, buffer.data() + at, sizeof head);
                at += kCsvwHeadSize;
                if (head[2] == kCsvwEnd) break;
                std::u16string text;
                if (utf8) {
                    // Each byte of UTF-8 data becomes one unit, so non-ASCII values show their raw
                    // bytes.
                    for (std::int32_t i = 0; i < head[1]; ++i)
                        text += buffer[at + static_cast<std::size_t>(i)];
                } else {
                    // The data length is in bytes, so it holds half as many UTF-16 units.
                    text.resize(static_cast<std::size_t>(head[1]) / 2);
                    std::memcpy(text.data(), buffer.data() + at, static_cast<std::size_t>(head[1]));
                }
                at += static_cast<std::size_t>(head[1]);
                record.push_back({head[0], head[2], text});
            }
            // The end entry must close the buffer with nothing after it.
            EXPECT_EQ(at, static_cast<std::size_t>(used));
            EXPECT_EQ(record.size(), static_cast<std::size_t>(columns));
            records.push_back(record);
        }
        return records;
    }

    std::string path;
    std::u16string wide;
};

TEST_F(CsvwideTest, CharacterSetsReadTheSameRecord) {
    const std::u16string cafe = u"caf\u00e9";
    struct Case {
        const char* name;
        std::string bytes;
        int charset;
    };
    // One record in every character set; the UTF-16 cases are built from it unit by unit, each
    // behind its byte-order mark.
    const std::string utf8 = "000001,\"caf\xC3\xA9\"\r\n";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (const char16_t c : platform::unicode::utf8ToUtf16(utf8)) {
        le += static_cast<char>(c & 0xFF);
        le += static_cast<char>(c >> 8);
        be += static_cast<char>(c >> 8);
        be += static_cast<char>(c & 0xFF);
    }
    // Code page text is decoded in the system code page, set here so the last case reads as the
    // same café.
    platform::codepage::setSystemCodePage(1252);
    const Case cases[] = {
        {"utf8 without mark", utf8, 1},
        {"utf8 with mark", "\xEF\xBB\xBF" + utf8, 1},
        {"utf16 le", le, 2},
        {"utf16 be", be, 3},
        {"code page 1252", "000001,\"caf\xE9\"\r\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long h = open(c.bytes);
        ASSERT_GE(h, 0);
        // Csvw_GetCharset reports the Charset enumerator's number.
        EXPECT_EQ(Csvw_GetCharset(h), c.charset);
        const auto records = readAll(h);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 2u);
        EXPECT_EQ(records[0][0].text, u"000001");
        EXPECT_EQ(records[0][0].type, kCsvwText);
        EXPECT_EQ(records[0][1].text, cafe);
        EXPECT_EQ(records[0][1].type, kCsvwQuotedText);
        EXPECT_EQ(Csvw_Close(h), 1);
    }
}

TEST_F(CsvwideTest, RecordRules) {
    // Covers a quoted comma, a bare LF end, a blank line, a doubled quote, CR LF inside quotes, an
    // empty last field and a last record with no line end.
    const long h = open("a,\"b,c\",d\n\n\"x\"\"y\",\"line\r\nbreak\",\r\nlast");
    ASSERT_GE(h, 0);
    const auto records = readAll(h);
    ASSERT_EQ(records.size(), 3u);  // the empty line is no record
    ASSERT_EQ(records[0].size(), 3u);
    EXPECT_EQ(records[0][1].text, u"b,c");
    ASSERT_EQ(records[1].size(), 3u);
    EXPECT_EQ(records[1][0].text, u"x\"y");
    EXPECT_EQ(records[1][1].text, u"line\r\nbreak");
    EXPECT_EQ(records[1][2].text, u"");
    EXPECT_EQ(records[1][2].nonEmpty, 0);
    ASSERT_EQ(records[2].size(), 1u);
    EXPECT_EQ(records[2][0].text, u"last");
    Csvw_Close(h);
}

// The field scan takes runs of plain characters in one step; both ways of
// reading must split like the character-by-character model, also across
// long fields, lone quotes and zero bytes.
TEST_F(CsvwideTest, AsciiReadsLikeTheCharacterByCharacterModelBothWays) {
    // Pieces mixing separators, quotes, every line end and a 70-character run; with rare 5000-byte
    // runs and zero bytes added, each random file reaches 100 KiB.
    const std::string pieces[] = {",",  "\"",  "\"\"", "\r\n",   "\r",
                                  "\n", "abc", "x",    "\"q\",", std::string(70, 'L')};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
        std::string contents;
        while (contents.size() < 100 * 1024) {
            contents += pieces[pick(random)];
            if (random() % 1000 == 0) contents += std::string(5000, 'z');
            if (random() % 300 == 0) contents += '\0';
        }
        const auto expected = modelRecords(contents);
        // Enough records that the comparison covers many shapes.
        ASSERT_GT(expected.size(), 500u);
        for (const bool utf8 : {false, true}) {
            SCOPED_TRACE(utf8 ? "utf8" : "utf16");
            const long h = open(contents);
            ASSERT_GE(h, 0);
            // Every piece is ASCII, so the file must be read without decoding.
            EXPECT_EQ(Csvw_IsAscii(h), 1);
            EXPECT_EQ(readAll(h, utf8), expected);
            EXPECT_EQ(Csvw_Close(h), 1);
        }
    }
}

// The text's own bytes: the file's for ASCII, the decoded UTF-8 otherwise.
TEST_F(CsvwideTest, Utf8EntriesCarryTheDecodedBytes) {
    // The code page case decodes in this system code page.
    platform::codepage::setSystemCodePage(1252);
    const struct {
        const char* name;
        std::string bytes;
        int ascii;
        std::string value;
    } cases[] = {
        {"ascii", "1,\"a\"\"b\"\r\n", 1, "a\"b"},
        {"utf8 with mark",
         "\xEF\xBB\xBF"
         "1,\"caf\xC3\xA9\"\r\n",
         0, "caf\xC3\xA9"},
        {"code page 1252", "1,\"caf\xE9\"\r\n", 0, "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long h = open(c.bytes);
        ASSERT_GE(h, 0);
        EXPECT_EQ(Csvw_IsAscii(h), c.ascii);
        const auto records = readAll(h, true);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 2u);
        std::u16string widened;
        for (const char b : c.value)
            widened += static_cast<char16_t>(static_cast<unsigned char>(b));
        EXPECT_EQ(records[0][1].text, widened);
        EXPECT_EQ(records[0][1].type, kCsvwQuotedText);
        EXPECT_EQ(Csvw_Close(h), 1);
    }
    // Unknown handles give -1 from these calls too.
    EXPECT_EQ(Csvw_IsAscii(12345), -1);
    EXPECT_EQ(Csvw_GetLineSizeUtf8(12345), -1);
}

TEST_F(CsvwideTest, RefusalsAndErrors) {
    Csvw_DefsTag defs{u"/nonexistent/file.csv", 4, 3, 1, 0x00010001, u',', u'"', 0x0D0A, {0, 0}};
    EXPECT_EQ(Csvw_Open(&defs, 0), -1);
    EXPECT_EQ(Csvw_Open(nullptr, 0), -1);
    const long h = open("a,b\r\n");
    ASSERT_GE(h, 0);
    unsigned char small[8];
    int used = 0;
    // A failed read must not use up the record.
    EXPECT_EQ(Csvw_Read(h, small, sizeof small, &used), kCsvwErrBuffer);
    EXPECT_EQ(Csvw_GetColumnCnt(h), 2);  // the record stays next
    EXPECT_EQ(Csvw_Close(h), 1);
    // A second close finds the slot empty.
    EXPECT_EQ(Csvw_Close(h), 0);
    EXPECT_EQ(Csvw_GetColumnCnt(h), -1);
    EXPECT_EQ(Csvw_Read(12345, small, sizeof small, &used), -1);
    Csvw_DefsTag semicolon = defs;
    semicolon.separator = u';';
    // Any separator other than comma is refused at open.
    EXPECT_EQ(Csvw_Open(&semicolon, 0), -1);
}

TEST_F(CsvwideTest, LongFieldsAndOddUtf16) {
    const std::string longValue(100000, 'x');
    // A 100000-byte value is far larger than the reader's first scratch of 4096 bytes, so the
    // grow-and-rescan path runs.
    long h = open("\"" + longValue + "\",y\r\n");
    ASSERT_GE(h, 0);
    auto records = readAll(h);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0].text.size(), longValue.size());
    Csvw_Close(h);
    // A UTF-16 LE file with an odd byte count: the byte left over is no whole unit and must read
    // as U+FFFD.
    h =
        open(std::string("\xFF\xFE"
                         "a\0b",
                         5));  // a lone last byte
    ASSERT_GE(h, 0);
    records = readAll(h);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0].text, u"a\uFFFD");
    Csvw_Close(h);
}

}  // namespace
