/*
 * Reads one table whole through the regcore table reader and answers field lookups by row. The
 * constructor creates the connection, then the reader on it, then reads the records. It stops at
 * the first step that fails, and rows_ then keeps -1. value fetches one field into a bounded
 * buffer, number parses that text as an int, and findRow scans the rows with number.
 */
#include "EdbTable.h"

#include <charconv>
#include <vector>

namespace tl40brc {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

EdbTable::EdbTable(const char* table) {
    dbc_ = AecrdbCreateDBC(nullptr);
    if (dbc_ == nullptr) return;
    reader_ = AecrdbCreateSFR(dbc_, table);
    if (reader_ == nullptr) return;
    rows_ = AecrdbReadRecordSFR(reader_);
}

EdbTable::~EdbTable() {
    if (reader_ != nullptr) AecrdbDeleteSFR(reader_);
    if (dbc_ != nullptr) AecrdbDeleteDBC(dbc_);
}

std::string EdbTable::value(const char* field, int row) const {
    // Rows count from 1. With rows_ at -1 after a failed open, every row is out of range, so the
    // reader is never called.
    if (reader_ == nullptr || row < 1 || row > rows_) return {};
    std::vector<char> buffer(AECRDB_VALUE_SIZE + 1, '\0');
    if (AecrdbGetDataSFR(reader_, field, row, buffer.data()) != 1) return {};
    // The last of the AECRDB_VALUE_SIZE + 1 bytes is forced to zero, so the text taken below has
    // at most AECRDB_VALUE_SIZE characters.
    buffer.back() = '\0';
    return std::string(buffer.data());
}

std::optional<int> EdbTable::number(const char* field, int row) const {
    const std::string text = value(field, row);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // A leading '+' is skipped here, so "+303" reads as 303 and " 7 " (trimmed above) as 7.
    if (*first == '+') ++first;
    int result = 0;
    const auto [stop, error] = std::from_chars(first, last, result);
    // Overflow and trailing text both give no value: "12x" stops at 'x', before last.
    if (error != std::errc() || stop != last) return std::nullopt;
    return result;
}

int EdbTable::findRow(const char* field, int wanted) const {
    for (int row = 1; row <= rows_; ++row) {
        // An empty optional never equals an int, so rows with empty or non-numeric fields never
        // match; the lowest matching row wins.
        if (number(field, row) == wanted) return row;
    }
    return 0;
}

}  // namespace tl40brc
