#pragma once

// The shape of a program file's record lines, taken from its first record
// line: record-number width and, for each value, where its text starts in
// the line and how wide it is. Whole files are checked against a shape
// before any byte of theirs is copied into another file.

#include "pgmtext/CPgmtextPgmFileRW.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace pgmtext {

class PgmRecordShape {
public:
    struct Value {
        std::size_t offset;  // first character of the text in the line
        std::size_t width;
    };

    // The shape of `line` (a record line with its CR LF): the record number
    // of `numberWidth` digits, then `,"text"` per value, then CR LF. Nothing
    // when the line is not of that form.
    [[nodiscard]] static std::optional<PgmRecordShape> OfLine(std::string_view line,
                                                              int numberWidth);
    // The shape of the first record line of a file that was read.
    [[nodiscard]] static std::optional<PgmRecordShape> OfFile(const CPgmtextPgmFileRW& file);

    // Whether every record line of `file` has this shape, carries its own
    // number (1, 2, ...) and holds no quote, comma or line break in a value,
    // and whatever follows the records is at most one line that is not a
    // record (an end line).
    [[nodiscard]] bool Fits(const CPgmtextPgmFileRW& file) const;

    [[nodiscard]] std::size_t length() const { return length_; }
    [[nodiscard]] int numberWidth() const { return numberWidth_; }
    [[nodiscard]] const std::vector<Value>& values() const { return values_; }

private:
    [[nodiscard]] bool LineFits(std::string_view line, int number) const;

    std::size_t length_ = 0;
    int numberWidth_ = 0;
    std::vector<Value> values_;
};

}  // namespace pgmtext
