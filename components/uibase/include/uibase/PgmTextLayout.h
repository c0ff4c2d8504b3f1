#pragma once

// The geometry of a program text file, found in one pass over its bytes:
// header lines, then fixed-length record lines
//   <record number, 4 to 6 digits>,"<value>","<value>"...\r\n
// with every value padded to its field's width.
//
// The first record line is the first line that begins with "000001",
// "00001" or "0001" (the record-number width is 6, 5 or 4). Its length up to
// its first CR LF, plus 2, is the record length; the record count is the
// whole record lines that fit behind it, less a trailing line whose number
// is not the count (an end marker). Nothing here trusts the file: ragged,
// cut or garbage text gives a defined answer, and a value is only handed out
// when its record line and its quotes are where they must be.
//
// The object looks at the caller's bytes: they must outlive it and not move.

#include "uibase/uibase_export.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace uibase {

class UIBASE_API PgmTextLayout {
public:
    enum class Status {
        Ok,                // a first record line was found
        NoRecord,          // no line begins like record 1
        HeaderWithoutEnd,  // a header line has no CR LF before the end
    };

    // Where a value's text lies: `offset` is its first character (behind
    // the opening quote), `length` its width.
    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    static constexpr int kMaxRecords = 99999;
    static constexpr int kMaxColumns = 999;

    explicit PgmTextLayout(std::string_view text);

    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] bool valid() const { return status_ == Status::Ok; }
    [[nodiscard]] std::size_t firstRecordOffset() const { return first_; }
    // 0 when the first record line has no CR LF.
    [[nodiscard]] std::size_t recordLength() const { return recordLength_; }
    // Whole record lines as the file's length gives them (see above); not
    // capped.
    [[nodiscard]] int recordCount() const { return count_; }
    [[nodiscard]] int numberWidth() const { return numberWidth_; }
    [[nodiscard]] int headerLineCount() const { return headerLines_; }

    // The record line of `record` (1-based) without its CR LF, or nothing
    // when the file has no such line. A line is taken from its fixed slot when
    // the slot holds it, else found by its number (also behind the counted
    // records): the line after the one found last when it has that number,
    // else the first line that has it. So a ragged file still answers for the
    // lines that are whole.
    //
    // `next`, when given, carries the offset behind the line found last from
    // call to call (start with 0): reading records in order then costs one
    // pass over the file even when its lines are ragged.
    [[nodiscard]] std::optional<std::string_view> recordLine(int record,
                                                             std::size_t* next = nullptr) const;

    // The text of value `column` (1 = first value after the record number)
    // of width `width` in `record`: nothing unless the line has that value
    // in quotes of exactly that width, free of commas, quotes and line breaks.
    [[nodiscard]] std::optional<Span> locateValue(int record, int column, int width) const;

    // As locateValue, in a line recordLine gave.
    [[nodiscard]] std::optional<Span> locateInLine(std::string_view line, int column,
                                                   int width) const;

    // For several values of one line: the offsets in `line` of its first
    // `max` commas (into `commas`, room for `max`); returns how many there
    // are. valueAt then answers as locateInLine without scanning again.
    static int findCommas(std::string_view line, int max, std::uint32_t* commas);
    [[nodiscard]] std::optional<Span> valueAt(std::string_view line, const std::uint32_t* commas,
                                              int commaCount, int max, int column, int width) const;

    // The bulk read walks records in order, locating the same fields in each.
    struct Field {
        int column;
        int width;
    };
    // Where such a walk stands from call to call; start with a new one.
    struct Walk {
        std::size_t next = 0;  // as recordLine's `next`
        int record = 0;        // the record `digits` spell; 0: none yet
        int width = 0;         // its significant digits
        char digits[10] = {};  // its number, zero-padded to ten digits
    };
    // The line recordLine(record, &walk.next) gives, and in it the value of
    // each of `fields` as locateInLine gives it, into `spans`. Returns how
    // many fields in a row were found, from the first (0 without a line).
    // Records read in order cost one count of the number digits each.
    [[nodiscard]] int readFields(int record, Walk& walk, const Field* fields, int fieldCount,
                                 Span* spans) const;

private:
    [[nodiscard]] bool walkLine(int record, Walk& walk, std::string_view& line) const;
    [[nodiscard]] bool lineHasNumber(std::size_t at, int record) const;
    [[nodiscard]] std::optional<std::string_view> lineAt(std::size_t at) const;
    [[nodiscard]] std::optional<std::string_view> searchLine(int record) const;

    std::string_view text_;
    Status status_ = Status::NoRecord;
    std::size_t first_ = 0;
    std::size_t recordLength_ = 0;
    int count_ = 0;
    int numberWidth_ = 0;
    int headerLines_ = 0;
};

}  // namespace uibase
