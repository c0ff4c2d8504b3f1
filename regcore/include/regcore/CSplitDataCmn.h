#pragma once

// The common part of the line splitters CSplitData and CSplitStringData: the
// delimiter and the splitting of one delimited line with double-quoted
// fields.

#include "regcore/regcore_export.h"

#include <cstddef>
#include <string>
#include <vector>

class REGCORE_API CSplitDataCmn {
public:
    // Text buffers of a line hold 2047 characters and a terminator.
    static constexpr std::size_t kLineBufferSize = 2048;
    // Longest field kept; longer fields are cut to this length.
    static constexpr std::size_t kMaxFieldLength = 519;

    // Only the first character of `delimiter` counts; null or empty gives ",".
    explicit CSplitDataCmn(const char* delimiter = ",");
    virtual ~CSplitDataCmn();

    [[nodiscard]] char GetDelimiter() const { return delimiter_; }

    // Splits one line into its fields:
    //  - one final line feed is not part of the line (a carriage return before
    //    it stays in the last field); an empty line has no fields;
    //  - a field starting with a double quote runs to the closing quote, the
    //    quote directly followed by the delimiter or the end of the line; any
    //    other quote, or a run of adjacent quotes, stands for one literal
    //    quote; an unterminated quoted field takes the rest of the line;
    //  - any other field runs to the next delimiter or the end of the line;
    //  - a delimiter at the very end of the line adds no empty field.
    // The whole line is split, however long; each field keeps at most
    // kMaxFieldLength characters.
    [[nodiscard]] static std::vector<std::string> SplitLine(const char* line, char delimiter);

protected:
    // Copies `line` without its final line feed into `buffer`, cut to
    // kLineBufferSize - 1 characters.
    static void CopyLine(const char* line, char (&buffer)[kLineBufferSize]);

    char delimiter_;
};
