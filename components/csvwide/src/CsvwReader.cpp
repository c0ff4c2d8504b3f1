/*
 * Splits the decoded UTF-8 text one record at a time and hands each record out as a run of
 * entries. Each entry is a head of three 32-bit ints (non-empty flag, data length in bytes, type)
 * followed by the value's data, and the run closes with an end entry of zero length. parseNext
 * splits a record once and keeps it in values_ until read succeeds, so columnCount, lineSize and
 * read all describe the same pending record. Values point into scratch_, which grows when a field
 * does not fit; neededBytes sizes the record for either encoding, and read writes it.
 */
#include "CsvwReader.h"

#include "csvwide/csvwide.h"

#include "regcore/AecrbsCsvScan.h"

#include <climits>
#include <cstring>

namespace csvwide {

CsvwReader::CsvwReader(std::string text, Charset charset, bool ascii, bool skipEmpty)
    : text_(std::move(text)), charset_(charset), ascii_(ascii), skipEmpty_(skipEmpty) {
    // Initial room for one record's values; parseNext grows it when a field does not fit.
    scratch_.resize(4096);
}

bool CsvwReader::parseNext() {
    // A record already split stays current until read hands it out, so repeated count and size
    // calls never advance the text.
    if (parsed_) return !atEnd_;
    for (;;) {
        values_.clear();
        std::size_t used = 0;
        AecrbsCsvField field{};
        bool any = false;
        for (;;) {
            const std::size_t start = pos_;
            // Each call scans one field from pos_ and writes its unquoted value at the free end of
            // scratch_; 0 means nothing was left to scan.
            if (AecrbsCsvScanField(text_.data(), text_.size(), &pos_, scratch_.data() + used,
                                   scratch_.size() - used, &field) == 0) {
                break;
            }
            any = true;
            // The reported length can exceed the room given; the field is then scanned again from
            // its start into the grown buffer. Example: 4096 bytes of scratch with 4000 used and a
            // 200-byte field grow it to max(8192, 4201) = 8192.
            if (field.length > scratch_.size() - used) {
                // Too long for the scratch: grow it and read the field again.
                scratch_.resize(std::max(scratch_.size() * 2, used + field.length + 1));
                pos_ = start;
                AecrbsCsvScanField(text_.data(), text_.size(), &pos_, scratch_.data() + used,
                                   scratch_.size() - used, &field);
            }
            // Offsets rather than pointers, because a later field of the same record can resize
            // scratch_ and move its data.
            values_.push_back({used, field.length, field.quoted != 0});
            used += field.length;
            if (field.recordEnd != 0) break;
        }
        if (!any) {
            atEnd_ = true;
            break;
        }
        // One unquoted empty value is a blank line; a lone "" is quoted and so is kept.
        const bool empty = values_.size() == 1 && values_[0].length == 0 && !values_[0].quoted;
        if (!(skipEmpty_ && empty)) break;
    }
    parsed_ = true;
    return !atEnd_;
}

std::uint64_t CsvwReader::neededBytes(Encoding encoding) const {
    std::uint64_t bytes = kCsvwHeadSize;  // the end entry
    for (const Value& v : values_) {
        const std::string_view text(scratch_.data() + v.offset, v.length);
        // UTF-8 takes the value's bytes, UTF-16 two bytes per unit: "café" needs 5 data bytes in
        // UTF-8 and 8 in UTF-16.
        bytes += kCsvwHeadSize + (encoding == Encoding::Utf8 ? text.size() : 2 * utf16Length(text));
    }
    return bytes;
}

int CsvwReader::columnCount() {
    if (!parseNext()) return 0;
    return values_.size() > INT_MAX ? kCsvwErrTooLarge : static_cast<int>(values_.size());
}

int CsvwReader::lineSize(Encoding encoding) {
    // At the end of the text only the end entry is counted.
    if (!parseNext()) return kCsvwHeadSize;
    const std::uint64_t bytes = neededBytes(encoding);
    return bytes > INT_MAX ? kCsvwErrTooLarge : static_cast<int>(bytes);
}

int CsvwReader::read(void* buffer, int size, int* used, Encoding encoding) {
    if (used != nullptr) *used = 0;
    if (!parseNext()) return 0;
    const std::uint64_t bytes = neededBytes(encoding);
    if (bytes > INT_MAX) return kCsvwErrTooLarge;
    // A buffer that is too small fails before anything is written and leaves parsed_ set, so the
    // same record is offered again.
    if (buffer == nullptr || size < 0 || bytes > static_cast<std::uint64_t>(size)) {
        return kCsvwErrBuffer;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    auto putHead = [&out](std::int32_t nonEmpty, std::int32_t length, std::int32_t type) {
        const std::int32_t head[3] = {nonEmpty, length, type};
        std::memcpy(out, head, sizeof head);
        out += sizeof head;
    };
    std::u16string units;
    for (const Value& v : values_) {
        const std::string_view text(scratch_.data() + v.offset, v.length);
        if (encoding == Encoding::Utf8) {
            // The flag follows the value's length, so a quoted "" is reported as empty too.
            putHead(v.length != 0 ? 1 : 0, static_cast<std::int32_t>(text.size()),
                    v.quoted ? kCsvwQuotedText : kCsvwText);
            std::memcpy(out, text.data(), text.size());
            out += text.size();
            continue;
        }
        const std::size_t n = utf16Length(text);
        putHead(v.length != 0 ? 1 : 0, static_cast<std::int32_t>(2 * n),
                v.quoted ? kCsvwQuotedText : kCsvwText);
        // The data need not be aligned for char16_t: write through a copy.
        units.resize(n);
        writeUtf16(text, units.data());
        std::memcpy(out, units.data(), 2 * n);
        out += 2 * n;
    }
    putHead(0, 0, kCsvwEnd);
    if (used != nullptr) *used = static_cast<int>(bytes);
    // Clearing parsed_ lets the next call split the following record.
    parsed_ = false;
    return 1;
}

}  // namespace csvwide
