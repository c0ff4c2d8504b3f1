// Export then import of every sample program file leaves it byte for byte as
// it was; so does export, a spreadsheet's rewrite of the CSV file, then
// import, for every damage that can be repaired.

#include "CsvFixture.h"

#include "platform/unicode.h"
#include "tl40ini/FIELD_INFO.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace pgmcsvtest;

// Bit flags, combined with |, that select the rewrites damage() applies.
enum Damage : unsigned {
    kNumbers = 1,   // leading zeros of numbers dropped
    kQuotes = 2,    // quotes dropped
    kLf = 4,        // LF line ends
    kTrimText = 8,  // trailing blanks dropped, blank cells empty
    kBom = 16,      // UTF-8 with a byte-order mark
    kCase = 32,     // hexadecimal letters in the other case
    kUtf16 = 64,    // UTF-16 with a byte-order mark
};

// Splits on CRLF only, so a trailing CRLF adds no empty last line; for example, "a\r\nb\r\n" gives
// a and b.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// Values of a line without commas or quotes inside them.
std::vector<std::string> splitValues(const std::string& line) {
    std::vector<std::string> values;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = line.find(',', at);
        std::string v = line.substr(at, comma - at);
        // Strips one pair of enclosing quotes, so a quoted BREAD becomes BREAD; a single quote
        // character on its own is kept.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        values.push_back(v);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return values;
}

bool allDigits(const std::string& v) {
    return !v.empty() &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a spreadsheet makes of an exported file, saved back as CSV.
std::string damage(const std::string& csv, const std::vector<FIELD_INFO>& fields, unsigned how) {
    std::string out;
    for (const std::string& line : splitLines(csv)) {
        // Record lines start with the digit of the record number; all other lines are header lines
        // and change only in their quoting.
        const bool record = !line.empty() && line[0] >= '0' && line[0] <= '9';
        std::vector<std::string> values = splitValues(line);
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string& v = values[i];
            // Value 0 is the record number, so value i maps to field i - 1; values beyond the
            // definitions get type 0.
            const int type = (record && i > 0 && i - 1 < fields.size()) ? fields[i - 1].Type : 0;
            // The record number counts as a number, and so does every field whose type is not
            // kFieldText.
            const bool number = record && (i == 0 || type != kFieldText);
            if ((how & kNumbers) && number && allDigits(v)) {
                // At least one digit is kept: 000125 becomes 125 and 000000 becomes 0.
                v.erase(0, std::min(v.find_first_not_of('0'), v.size() - 1));
            }
            if ((how & kTrimText) && record && i > 0) {
                const std::size_t last = v.find_last_not_of(' ');
                // A cell of blanks only becomes empty.
                v.erase(last == std::string::npos ? 0 : last + 1);
            }
            // Types from kFieldUpperHex upward are hexadecimal. Upper-hex fields get lowercase
            // letters and the types above it get uppercase ones, using the ASCII distance of 32.
            if ((how & kCase) && record && type >= kFieldUpperHex) {
                for (char& c : v) {
                    if (type == kFieldUpperHex && c >= 'A' && c <= 'F')
                        c = static_cast<char>(c + 32);
                    if (type > kFieldUpperHex && c >= 'a' && c <= 'f')
                        c = static_cast<char>(c - 32);
                }
            }
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += ',';
            // Header lines keep their first value quoted, while record numbers are never quoted,
            // as in the export.
            const bool quote = !(how & kQuotes) && (i > 0 || !record);
            out += quote ? "\"" + values[i] + "\"" : values[i];
        }
        out += (how & kLf) ? "\n" : "\r\n";
    }
    if (how & kBom) out.insert(0, "\xEF\xBB\xBF");
    if (how & kUtf16) {
        // Re-encodes the finished text as little-endian UTF-16 after an FF FE mark, low byte
        // first.
        std::string wide = "\xFF\xFE";
        for (const char16_t c : platform::unicode::utf8ToUtf16(out)) {
            wide += static_cast<char>(c & 0xFF);
            wide += static_cast<char>(c >> 8);
        }
        out = wide;
    }
    return out;
}

using RoundTrip = CsvTest;

TEST_F(RoundTrip, ExportThenImportLeavesEverySampleFileAsItWas) {
    for (const ProgramFile& f : sampleFiles()) {
        SCOPED_TRACE(f.name);
        const std::string before = Sandbox::readFile(mainte(f));
        const fs::path csv = sandbox.root() / "out.csv";
        ASSERT_EQ(exportTo(f, csv), 1);
        // The export must equal the maintenance copy byte for byte, which ImportTest's row editing
        // also relies on.
        EXPECT_EQ(Sandbox::readFile(csv), before);
        EXPECT_EQ(importFrom(f, csv), 1) << (ui.messages.empty() ? "" : ui.messages.back());
        EXPECT_EQ(Sandbox::readFile(mainte(f)), before);
        // A successful import leaves no backup file.
        EXPECT_FALSE(fs::exists(mainte(f).string() + ".BAK"));
    }
    EXPECT_TRUE(ui.messages.empty());
}

// UTF-16 is left out of the combined case, which carries the UTF-8 mark instead.
TEST_F(RoundTrip, SpreadsheetDamageIsRepaired) {
    const struct {
        const char* name;
        unsigned how;
    } damages[] = {
        {"leading zeros", kNumbers},
        {"quotes", kQuotes},
        {"LF line ends", kLf},
        {"trailing blanks", kTrimText},
        {"UTF-8 with mark", kBom},
        {"hexadecimal case", kCase},
        {"UTF-16", kUtf16},
        {"all together", kNumbers | kQuotes | kLf | kTrimText | kBom | kCase},
    };
    for (const ProgramFile& f : sampleFiles()) {
        const std::string before = Sandbox::readFile(mainte(f));
        const auto fields = fieldsOf(f);
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(f.name) + ": " + d.name);
            const fs::path csv = sandbox.root() / "damaged.csv";
            const std::string damaged = damage(before, fields, d.how);
            // Case and trim changes leave a file unchanged when it has no hexadecimal field or no
            // padded text, so only those two damages are not required to differ.
            if (d.how != kCase && d.how != kTrimText) {
                EXPECT_NE(damaged, before);
            }
            Sandbox::writeFile(csv, damaged);
            EXPECT_EQ(importFrom(f, csv), 1) << (ui.messages.empty() ? "" : ui.messages.back());
            EXPECT_EQ(Sandbox::readFile(mainte(f)), before);
            // Cleared so that a later failure prints its own message and not an earlier one.
            ui.messages.clear();
        }
    }
}

}  // namespace
