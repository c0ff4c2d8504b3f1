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
    // How a record's values are handed out.
    enum class Encoding { Utf16, Utf8 };

    // `ascii`: every byte of `text` is below 0x80.
    CsvwReader(std::string text, Charset charset, bool ascii, bool skipEmpty);

    // Values of the next record; 0 at the end.
    [[nodiscard]] int columnCount();
    // See Csvw_Read (UTF-16 data) and Csvw_ReadUtf8 (the text's own bytes).
    int read(void* buffer, int size, int* used, Encoding encoding);
    // Bytes the next record needs in that encoding; -3 beyond an int.
    [[nodiscard]] int lineSize(Encoding encoding);
    [[nodiscard]] Charset charset() const { return charset_; }
    [[nodiscard]] bool ascii() const { return ascii_; }

private:
    struct Value {
        std::size_t offset;  // in scratch_
        std::size_t length;
        bool quoted;
    };

    // Splits the next record into values_ unless that is done; false at the
    // end of the text.
    bool parseNext();
    [[nodiscard]] std::uint64_t neededBytes(Encoding encoding) const;

    std::string text_;
    Charset charset_;
    bool ascii_;
    bool skipEmpty_;
    std::size_t pos_ = 0;
    bool parsed_ = false;
    bool atEnd_ = false;
    std::string scratch_;
    std::vector<Value> values_;
};

}  // namespace csvwide
