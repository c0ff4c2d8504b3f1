#pragma once

// One open CSV file: its text decoded to UTF-8 and the next record split
// into values. The values of a record live in one reused scratch buffer.

#include "CsvwDecode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace csvwide {

class CsvwReader {
public:
    CsvwReader(std::string text, Charset charset, bool skipEmpty);

    // Values of the next record; 0 at the end.
    [[nodiscard]] int columnCount();
    // Bytes the next record needs; -3 when that exceeds an int.
    [[nodiscard]] int lineSize();
    // See Csvw_Read.
    int read(void* buffer, int size, int* used);
    [[nodiscard]] Charset charset() const { return charset_; }

private:
    struct Value {
        std::size_t offset;  // in scratch_
        std::size_t length;
        bool quoted;
    };

    // Splits the next record into values_ unless that is done; false at the
    // end of the text.
    bool parseNext();
    [[nodiscard]] std::uint64_t neededBytes() const;

    std::string text_;
    Charset charset_;
    bool skipEmpty_;
    std::size_t pos_ = 0;
    bool parsed_ = false;
    bool atEnd_ = false;
    std::string scratch_;
    std::vector<Value> values_;
};

}  // namespace csvwide
