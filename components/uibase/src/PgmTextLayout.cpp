#include "uibase/PgmTextLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

namespace uibase {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return at <= text.size() && text.size() - at >= prefix.size() &&
           text.compare(at, prefix.size(), prefix) == 0;
}

// Width of the record number when the line at `at` begins like record 1.
int firstRecordWidth(std::string_view text, std::size_t at) {
    if (startsWith(text, at, "000001")) return 6;
    if (startsWith(text, at, "00001")) return 5;
    if (startsWith(text, at, "0001")) return 4;
    return 0;
}

// Characters a value never holds.
constexpr auto kNotInValue = [] {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>(',')] = true;
    table[static_cast<unsigned char>('"')] = true;
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    return table;
}();

std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of every byte of `word` that equals `c` (exact: no carries
// between bytes).
std::uint64_t matching(std::uint64_t word, char c) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
}

// No comma, quote or line break in the `size` bytes at `p`. The bytes from
// `low` up to `p` may be read too: the last bytes are then checked as one
// word, the bytes in front masked off.
inline bool cleanValue(const char* low, const char* p, std::size_t size) {
    const auto notInValue = [](std::uint64_t w) {
        return matching(w, ',') | matching(w, '"') | matching(w, '\r') | matching(w, '\n');
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        if (notInValue(load8(p + i)) != 0) return false;
    }
    if (i == size) return true;
    if (size > 8) return notInValue(load8(p + size - 8)) == 0;  // overlaps checked bytes
    if (static_cast<std::size_t>(p - low) >= 8 - size) {
        // The word that ends with the value: its first 8 - size bytes lie in front.
        const std::uint64_t inValue = ~std::uint64_t{0} << (8 * (8 - size));
        return (notInValue(load8(p + size - 8)) & inValue) == 0;
    }
    for (; i < size; ++i) {
        if (kNotInValue[static_cast<unsigned char>(p[i])]) return false;
    }
    return true;
}

// The offsets in `line` of its first `max` commas; how many there are.
inline int commasOf(std::string_view line, int max, std::uint32_t* commas) {
    int n = 0;
    const std::size_t size = std::min<std::size_t>(line.size(), UINT32_MAX);
    std::size_t i = 0;
    // Eight bytes at a time: the high bit of each byte that is a comma.
    for (; i + 8 <= size && n < max; i += 8) {
        std::uint64_t bits = matching(load8(line.data() + i), ',');
        while (bits != 0 && n < max) {
            commas[n++] = static_cast<std::uint32_t>(i + (std::countr_zero(bits) >> 3));
            bits &= bits - 1;
        }
    }
    for (; i < size && n < max; ++i) {
        if (line[i] == ',') commas[n++] = static_cast<std::uint32_t>(i);
    }
    return n;
}

constexpr std::size_t kNoValue = std::string_view::npos;

// Where value `column` of width `width` begins in `line`, given its first
// `commaCount` commas looked for up to `max` (see PgmTextLayout::valueAt);
// kNoValue when it is not there. The bytes from `low` up to the line may be
// read.
inline std::size_t valueIn(const char* low, std::string_view line, const std::uint32_t* commas,
                           int commaCount, int max, int column, int width) {
    if (column < 1 || column > commaCount || width < 0) return kNoValue;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t p = commas[column - 1] + std::size_t{1};  // the opening quote
    if (line.size() - p < w + 2 || line[p] != '"' || line[p + w + 1] != '"') return kNoValue;
    const std::size_t after = p + w + 2;
    if (column < commaCount) {
        // The next comma must follow the closing quote: none lies inside.
        if (commas[column] != after) return kNoValue;
    } else if (after != line.size() && line[after] != ',') {
        return kNoValue;
    } else if (commaCount == max) {
        // Commas were not looked for beyond this value's opening one.
        for (std::size_t v = p + 1; v != p + 1 + w; ++v)
            if (line[v] == ',') return kNoValue;
    } else if (after != line.size()) {
        return kNoValue;  // a comma after the value, yet none was found
    }
    if (!cleanValue(low, line.data() + p + 1, w)) return kNoValue;
    return p + 1;
}

std::size_t findCrLf(std::string_view text, std::size_t from) {
    return text.find("\r\n", from);
}

// The line that starts at `at` (inside the text), as lineAt gives it.
std::string_view lineFrom(std::string_view text, std::size_t at) {
    std::size_t end = findCrLf(text, at);
    if (end == std::string_view::npos) end = text.size();
    return text.substr(at, end - at);
}

}  // namespace

PgmTextLayout::PgmTextLayout(std::string_view text) : text_(text) {
    std::size_t at = 0;
    while (true) {
        numberWidth_ = firstRecordWidth(text, at);
        if (numberWidth_ != 0) break;
        if (at >= text.size()) {
            status_ = Status::NoRecord;
            return;
        }
        std::size_t end = findCrLf(text, at);
        if (end == std::string_view::npos) {
            status_ = Status::HeaderWithoutEnd;
            return;
        }
        ++headerLines_;
        at = end + 2;
    }
    status_ = Status::Ok;
    first_ = at;
    std::size_t end = findCrLf(text, at);
    if (end == std::string_view::npos) return;  // a record line cut short: no records
    recordLength_ = end - at + 2;
    std::size_t whole = (text.size() - first_) / recordLength_;
    count_ = whole > static_cast<std::size_t>(0x7fffffff) ? 0x7fffffff : static_cast<int>(whole);
    if (count_ >= 1) {
        const std::size_t last = first_ + recordLength_ * static_cast<std::size_t>(count_ - 1);
        char number[16];
        std::snprintf(number, sizeof number, "%06d", count_);
        bool matches = startsWith(text, last, std::string_view(number, 6));
        std::snprintf(number, sizeof number, "%05d", count_);
        matches = matches || startsWith(text, last, std::string_view(number, 5));
        std::snprintf(number, sizeof number, "%04d", count_);
        matches = matches || startsWith(text, last, std::string_view(number, 4));
        if (!matches) --count_;
    }
}

bool PgmTextLayout::lineHasNumber(std::size_t at, int record) const {
    // The record number in the file's width (wider when the number needs
    // it), then the comma before the first value.
    int digits = 1;
    for (long long limit = 10; limit <= record && digits < 10; limit *= 10) ++digits;
    const int n = std::max(digits, numberWidth_);
    if (at > text_.size() || text_.size() - at < static_cast<std::size_t>(n) + 1) return false;
    const char* p = text_.data() + at;
    long long value = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]) - '0';
        if (d > 9) return false;
        value = value * 10 + d;
    }
    return value == record && p[n] == ',';
}

// The line that starts at `at`, without its CR LF (up to the end of the
// text when it has none).
std::optional<std::string_view> PgmTextLayout::lineAt(std::size_t at) const {
    if (at >= text_.size()) return std::nullopt;
    return lineFrom(text_, at);
}

std::optional<std::string_view> PgmTextLayout::searchLine(int record) const {
    std::size_t at = first_;
    while (at < text_.size()) {
        auto line = lineAt(at);
        if (lineHasNumber(at, record)) return line;
        at += line->size() + 2;
    }
    return std::nullopt;
}

std::optional<std::string_view> PgmTextLayout::recordLine(int record, std::size_t* next) const {
    if (!valid() || record < 1 || recordLength_ < 2) return std::nullopt;
    std::optional<std::string_view> line;
    if (record <= count_) {
        const std::size_t slot = first_ + recordLength_ * static_cast<std::size_t>(record - 1);
        const std::size_t end = slot + recordLength_ - 2;
        if (end + 2 <= text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' &&
            lineHasNumber(slot, record))
            line = text_.substr(slot, recordLength_ - 2);
    }
    // A ragged file: the fixed slot does not hold the record (and the count,
    // which trusts the fixed length, may have left it out). A whole line
    // with the record's number is still that record: the line after the one
    // found last, or else the first such line of the file.
    if (!line && next != nullptr && *next > first_ && *next < text_.size() &&
        lineHasNumber(*next, record))
        line = lineAt(*next);
    if (!line) line = searchLine(record);
    if (line && next != nullptr)
        *next = static_cast<std::size_t>(line->data() - text_.data()) + line->size() + 2;
    return line;
}

// recordLine(record, &walk.next), with the record number spelled once per
// record: lineHasNumber(at, record) holds exactly when the line at `at`
// begins with the number zero-padded to n digits and a comma (n as there).
// (A bool and the line apart: this runs once per record of a bulk read.)
bool PgmTextLayout::walkLine(int record, Walk& walk, std::string_view& line) const {
    if (!valid() || record < 1 || recordLength_ < 2) return false;
    if (walk.record >= 1 && record == walk.record + 1) {
        int i = 9;  // never below 0: a 32-bit number has at most ten digits
        while (walk.digits[i] == '9') walk.digits[i--] = '0';
        ++walk.digits[i];
        walk.width = std::max(walk.width, 10 - i);
    } else {
        char spelled[16];
        std::snprintf(spelled, sizeof spelled, "%010d", record);
        std::memcpy(walk.digits, spelled, sizeof walk.digits);
        int lead = 0;
        while (walk.digits[lead] == '0') ++lead;  // record >= 1: not all zeros
        walk.width = 10 - lead;
    }
    walk.record = record;
    const std::size_t n = static_cast<std::size_t>(std::max(walk.width, numberWidth_));
    const char* number = walk.digits + 10 - n;
    const auto hasNumber = [&](std::size_t at) {
        if (at > text_.size() || text_.size() - at < n + 1) return false;
        const char* p = text_.data() + at;
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != number[i]) return false;
        return p[n] == ',';
    };

    bool found = false;
    if (record <= count_) {
        const std::size_t slot = first_ + recordLength_ * static_cast<std::size_t>(record - 1);
        const std::size_t end = slot + recordLength_ - 2;
        if (end + 2 <= text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' &&
            hasNumber(slot)) {
            line = text_.substr(slot, recordLength_ - 2);
            found = true;
        }
    }
    if (!found && walk.next > first_ && walk.next < text_.size() && hasNumber(walk.next)) {
        line = lineFrom(text_, walk.next);
        found = true;
    }
    if (!found) {
        auto searched = searchLine(record);
        if (!searched) return false;
        line = *searched;
    }
    walk.next = static_cast<std::size_t>(line.data() - text_.data()) + line.size() + 2;
    return true;
}

int PgmTextLayout::readFields(int record, Walk& walk, const Field* fields, int fieldCount,
                              Span* spans) const {
    std::string_view line;
    if (!walkLine(record, walk, line)) return 0;
    // As locateInLine: the commas up to the one behind the last column.
    int maxColumn = 1;
    for (int i = 0; i < fieldCount; ++i) {
        if (fields[i].column >= 1 && fields[i].column <= kMaxColumns)
            maxColumn = std::max(maxColumn, fields[i].column);
    }
    std::uint32_t commas[kMaxColumns + 1];
    const int commaCount = commasOf(line, maxColumn + 1, commas);
    for (int i = 0; i < fieldCount; ++i) {
        const Field& field = fields[i];
        if (field.column < 1 || field.column > kMaxColumns) return i;
        const std::size_t at = valueIn(text_.data(), line, commas, commaCount, maxColumn + 1,
                                       field.column, field.width);
        if (at == kNoValue) return i;
        spans[i] = Span{static_cast<std::size_t>(line.data() + at - text_.data()),
                        static_cast<std::size_t>(field.width)};
    }
    return fieldCount;
}

std::optional<PgmTextLayout::Span> PgmTextLayout::locateValue(int record, int column,
                                                              int width) const {
    auto line = recordLine(record);
    if (!line) return std::nullopt;
    return locateInLine(*line, column, width);
}

std::optional<PgmTextLayout::Span> PgmTextLayout::locateInLine(std::string_view line, int column,
                                                               int width) const {
    if (column < 1 || column > kMaxColumns) return std::nullopt;
    std::uint32_t commas[kMaxColumns + 1];
    const int count = findCommas(line, column + 1, commas);
    return valueAt(line, commas, count, column + 1, column, width);
}

int PgmTextLayout::findCommas(std::string_view line, int max, std::uint32_t* commas) {
    return commasOf(line, max, commas);
}

std::optional<PgmTextLayout::Span> PgmTextLayout::valueAt(std::string_view line,
                                                          const std::uint32_t* commas,
                                                          int commaCount, int max, int column,
                                                          int width) const {
    if (column < 1 || column > commaCount || width < 0 || line.data() < text_.data() ||
        line.data() + line.size() > text_.data() + text_.size())
        return std::nullopt;
    const std::size_t at = valueIn(text_.data(), line, commas, commaCount, max, column, width);
    if (at == kNoValue) return std::nullopt;
    return Span{static_cast<std::size_t>(line.data() + at - text_.data()),
                static_cast<std::size_t>(width)};
}

}  // namespace uibase
