/*
 * Describes the layout of one program text record line, taken from a file's first record, and
 * checks that every record of a file has exactly that layout. A line is numberWidth digits, then
 * ,"value" for each field, then CR LF. The shape keeps the line length, the number width and each
 * value's offset and width. Fits walks the records in order through LineFits, which also counts
 * separators eight bytes at a time, so a value holding a quote, comma or line break is rejected.
 */
#include "PgmRecordShape.h"

#include <cstdint>
#include <cstring>

namespace pgmtext {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
    return c == '"' || c == ',' || c == '\r' || c == '\n';
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

// The high bit of each byte of `w` that equals `c`, no other bit.
std::uint64_t bytesEqual(std::uint64_t w, char c) {
    // x has a zero byte exactly where w holds c. Adding 0x7F to a byte's low seven bits sets its
    // high bit unless those bits are zero, and or-ing with x covers bytes whose own high bit is
    // set. After the not, only zero bytes keep a high bit, and no carry crosses into the next
    // byte.
    const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Quotes, commas and line breaks in `n` bytes from `text`, eight bytes at a
// time (every record line is looked at whole).
std::size_t separatorCount(const char* text, std::size_t n) {
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, text + i, 8);
        const std::uint64_t found =
            bytesEqual(w, '"') | bytesEqual(w, ',') | bytesEqual(w, '\r') | bytesEqual(w, '\n');
        // found >> 7 leaves a 1 at the bottom of each matched byte. Multiplying by kOnes sums
        // those into the top byte, and >> 56 reads it, so two matches give 2.
        count += static_cast<std::size_t>(((found >> 7) * kOnes) >> 56);  // bits set, at most 8
    }
    // The last n mod 8 bytes are checked one at a time.
    for (; i < n; ++i) count += isSeparator(text[i]) ? 1 : 0;
    return count;
}

}  // namespace

std::optional<PgmRecordShape> PgmRecordShape::OfLine(std::string_view line, int numberWidth) {
    // Only number widths 4 to 6 are accepted, and the line must hold the number and a closing CR
    // LF.
    if (numberWidth < 4 || numberWidth > 6 ||
        line.size() < static_cast<std::size_t>(numberWidth) + 2 || !line.ends_with("\r\n")) {
        return std::nullopt;
    }
    PgmRecordShape shape;
    shape.length_ = line.size();
    shape.numberWidth_ = numberWidth;
    const std::size_t end = line.size() - 2;
    std::size_t p = static_cast<std::size_t>(numberWidth);
    for (std::size_t i = 0; i < p; ++i) {
        if (!isDigit(line[i])) return std::nullopt;
    }
    while (p < end) {
        if (p + 2 > end || line[p] != ',' || line[p + 1] != '"') return std::nullopt;
        const std::size_t text = p + 2;
        // The first quote after the opening one closes the value, so a value cannot hold a quote.
        // A close at or past the CR LF fails.
        const std::size_t close = line.find('"', text);
        if (close == std::string_view::npos || close >= end) return std::nullopt;
        shape.values_.push_back({text, close - text});
        p = close + 1;
    }
    return shape;
}

std::optional<PgmRecordShape> PgmRecordShape::OfFile(const CPgmtextPgmFileRW& file) {
    const char* buffer = file.GetBuffer();
    // Needs a read file with a positive record length whose first record lies wholly inside the
    // file.
    if (buffer == nullptr || file.GetRecordLength() <= 0) return std::nullopt;
    const std::size_t offset = file.GetDataOffset();
    const auto length = static_cast<std::size_t>(file.GetRecordLength());
    if (offset + length > file.GetFileSize()) return std::nullopt;
    return OfLine(std::string_view(buffer + offset, length), file.GetRecordNumberWidth());
}

// For the two-value example line, the count taken from after the number is 8.
bool PgmRecordShape::LineFits(std::string_view line, int number) const {
    if (line.size() != length_ || !line.ends_with("\r\n")) return false;
    int value = 0;
    for (int i = 0; i < numberWidth_; ++i) {
        if (!isDigit(line[static_cast<std::size_t>(i)])) return false;
        value = value * 10 + (line[static_cast<std::size_t>(i)] - '0');
    }
    if (value != number) return false;
    std::size_t p = static_cast<std::size_t>(numberWidth_);
    for (const Value& v : values_) {
        // Indexes stay inside the line, because its length equals length_ and the offsets came
        // from a line of that length.
        if (line[p] != ',' || line[p + 1] != '"' || line[v.offset + v.width] != '"') return false;
        p = v.offset + v.width + 1;
    }
    if (p != length_ - 2) return false;
    // The three places of each value and the CR LF hold a separator each: a
    // value holds none when the line holds no more than those.
    const auto n = static_cast<std::size_t>(numberWidth_);
    return separatorCount(line.data() + n, length_ - n) == 3 * values_.size() + 2;
}

// The file's record length and number width must match the shape before any line is compared.
bool PgmRecordShape::Fits(const CPgmtextPgmFileRW& file) const {
    const char* buffer = file.GetBuffer();
    if (buffer == nullptr || file.GetRecordLength() <= 0 ||
        static_cast<std::size_t>(file.GetRecordLength()) != length_ ||
        file.GetRecordNumberWidth() != numberWidth_) {
        return false;
    }
    const std::size_t offset = file.GetDataOffset();
    const int count = file.GetRecordCount();
    for (int r = 0; r < count; ++r) {
        const std::size_t at = offset + static_cast<std::size_t>(r) * length_;
        // Records must carry the numbers 1, 2, 3 and so on, in file order.
        if (!LineFits(std::string_view(buffer + at, length_), r + 1)) return false;
    }
    // After the records: nothing, or one end line that is not a record.
    const std::size_t tail = offset + static_cast<std::size_t>(count) * length_;
    if (tail >= file.GetFileSize()) return true;
    const std::string_view rest(buffer + tail, file.GetFileSize() - tail);
    // A digit here means a record beyond the counted ones, which fails.
    if (isDigit(rest.front())) return false;
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    // The end line may lack a line end, or it may end in one CR LF that closes the file. A lone CR
    // or LF, or text after the break, fails.
    return lineEnd == std::string_view::npos ||
           (lineEnd + 2 == rest.size() && rest.substr(lineEnd) == "\r\n");
}

}  // namespace pgmtext
