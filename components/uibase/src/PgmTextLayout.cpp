#include "uibase/PgmTextLayout.h"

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

std::size_t findCrLf(std::string_view text, std::size_t from) {
    return text.find("\r\n", from);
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
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%0*d,", numberWidth_, record);
    return n > 0 && startsWith(text_, at, std::string_view(digits, static_cast<std::size_t>(n)));
}

std::optional<std::string_view> PgmTextLayout::searchLine(int record) const {
    std::size_t at = first_;
    while (at < text_.size()) {
        std::size_t end = findCrLf(text_, at);
        if (end == std::string_view::npos) end = text_.size();
        if (lineHasNumber(at, record)) return text_.substr(at, end - at);
        at = end + 2;
    }
    return std::nullopt;
}

std::optional<std::string_view> PgmTextLayout::recordLine(int record) const {
    if (!valid() || record < 1 || recordLength_ < 2) return std::nullopt;
    if (record <= count_) {
        const std::size_t slot = first_ + recordLength_ * static_cast<std::size_t>(record - 1);
        const std::size_t end = slot + recordLength_ - 2;
        if (end + 2 <= text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' &&
            lineHasNumber(slot, record)) {
            std::string_view line = text_.substr(slot, recordLength_ - 2);
            if (line.find('\n') == std::string_view::npos) return line;
        }
    }
    // A ragged file: the fixed slot does not hold the record (and the count,
    // which trusts the fixed length, may have left it out). A whole line
    // with the record's number is still that record.
    return searchLine(record);
}

std::optional<PgmTextLayout::Span> PgmTextLayout::locateValue(int record, int column,
                                                              int width) const {
    if (column < 1 || width < 0) return std::nullopt;
    auto line = recordLine(record);
    if (!line) return std::nullopt;
    const char* begin = line->data();
    const char* end = begin + line->size();
    const char* p = begin;
    for (int c = 0; c < column; ++c) {
        const void* comma = std::memchr(p, ',', static_cast<std::size_t>(end - p));
        if (comma == nullptr) return std::nullopt;
        p = static_cast<const char*>(comma) + 1;
    }
    const std::size_t w = static_cast<std::size_t>(width);
    if (static_cast<std::size_t>(end - p) < w + 2 || p[0] != '"' || p[w + 1] != '"')
        return std::nullopt;
    const char* after = p + w + 2;
    if (after != end && *after != ',') return std::nullopt;
    for (const char* v = p + 1; v != p + 1 + w; ++v) {
        if (*v == ',' || *v == '"' || *v == '\r' || *v == '\n') return std::nullopt;
    }
    return Span{static_cast<std::size_t>(p + 1 - text_.data()), w};
}

}  // namespace uibase
