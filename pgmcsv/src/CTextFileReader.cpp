/*
 * Reads a CSV file one record at a time through the csvwide library and hands each value out as a
 * string view. Open sets up comma-separated, double-quoted, CRLF lines. It uses byte mode for a
 * plain ASCII file when alwaysWide_ is unset; otherwise it uses a UTF-16 mode whose values are
 * converted to the system code page. The views stay valid only until the next ReadRecord.
 */
#include "pgmcsv/CTextFileReader.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "csvwide/csvwide.h"

#include "platform/codepage.h"
#include "platform/unicode.h"

#include <cstring>
#include <new>

namespace {

// UTF-16 appended to `out` in the system code page; plain ASCII needs no
// converter.
void appendSystem(std::u16string_view units, std::string* out) {
    // If any unit is outside ASCII, the whole span is converted at once and the loop stops.
    for (const char16_t unit : units) {
        if (unit >= 0x80) {
            out->append(platform::codepage::fromUtf16(units));
            return;
        }
    }
    for (const char16_t unit : units) out->push_back(static_cast<char>(unit));
}

}  // namespace

CTextFileReader::~CTextFileReader() {
    Close();
}

int CTextFileReader::Open(const char* path) {
    Close();
    if (path == nullptr) return 0;
    const std::u16string wide = platform::unicode::utf8ToUtf16(path);
    Csvw_DefsTag defs{};
    defs.path = wide.c_str();
    defs.version = 4;
    defs.maxType = 3;
    defs.skipEmpty = 1;
    defs.charsets = 0x00010001;
    defs.separator = u',';
    defs.quote = u'"';
    defs.lineEnd = 0x0D0A;
    handle_ = Csvw_Open(&defs, 0);
    if (handle_ == -1) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN");
        return 0;
    }
    ascii_ = !alwaysWide_ && Csvw_IsAscii(handle_) == 1;
    return 1;
}

void CTextFileReader::Close() {
    if (handle_ != -1) Csvw_Close(handle_);
    handle_ = -1;
    ascii_ = false;
}

int CTextFileReader::nAllocBuffer(std::vector<unsigned char>& heap, Csvw_Buffer_tag* buffer,
                                  int size) {
    // The buffer only grows, so a smaller record reuses the larger allocation. A failed allocation
    // returns -1 and leaves buffer as it was.
    if (size < 0) return -1;
    try {
        if (heap.size() < static_cast<std::size_t>(size))
            heap.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    buffer->data = heap.data();
    buffer->size = static_cast<int>(heap.size());
    return 0;
}

int CTextFileReader::ReadRecord(std::vector<std::string_view>* values, std::vector<char>* quoted) {
    values->clear();
    quoted->clear();
    // Returns 1 with a record, and 0 with no open file or when the read yields no record. Returns
    // -1, with error_ set, on a malformed line or a failed allocation.
    if (handle_ == -1) return 0;
    const int columns = Csvw_GetColumnCnt(handle_);
    const int size =
        columns < 0 ? -1 : (ascii_ ? Csvw_GetLineSizeUtf8(handle_) : Csvw_GetLineSize(handle_));
    if (columns < 0 || size < 0 || nAllocBuffer(heap_, &buffer_, size) == -1) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_FORMAT");
        return -1;
    }
    int used = 0;
    const int read = ascii_ ? Csvw_ReadUtf8(handle_, buffer_.data, buffer_.size, &used)
                            : Csvw_Read(handle_, buffer_.data, buffer_.size, &used);
    if (read < 0) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_FORMAT");
        return -1;
    }
    if (read != 1) return 0;
    text_.clear();
    ends_.clear();
    std::size_t at = 0;
    const auto total = static_cast<std::size_t>(used);
    // Each item starts with three 32-bit ints: the first must be non-zero for the item to count as
    // text, the second is the byte count and the third is the item type. An end marker, or an item
    // running past used, ends the walk.
    while (at + kCsvwHeadSize <= total) {
        std::int32_t head[3];
        std::memcpy(head, buffer_.data + at, sizeof head);
        at += kCsvwHeadSize;
        if (head[2] == kCsvwEnd) break;
        const auto bytes = static_cast<std::size_t>(head[1] < 0 ? 0 : head[1]);
        if (at + bytes > total) break;
        const bool text = (head[2] == kCsvwText || head[2] == kCsvwQuotedText) && head[0] != 0;
        if (ascii_) {
            // The bytes are the value: it is handed out where it lies.
            const auto* data = reinterpret_cast<const char*>(buffer_.data + at);
            values->push_back(text ? std::string_view(data, bytes) : std::string_view());
        } else {
            if (text) {
                // The UTF-16 byte count is halved to get units, so an odd final byte is dropped.
                scratch_.resize(bytes / 2);
                std::memcpy(scratch_.data(), buffer_.data + at, scratch_.size() * 2);
                appendSystem(scratch_, &text_);
            }
            // Every item records an end, so a non-text item yields an empty view in its place.
            ends_.push_back(text_.size());
        }
        quoted->push_back(head[2] == kCsvwQuotedText ? 1 : 0);
        at += bytes;
    }
    // Converted values are pointed at once all are in place.
    std::size_t begin = 0;
    // Appending may move text_'s storage, so views made during the walk could point at freed
    // memory.
    for (const std::size_t end : ends_) {
        values->emplace_back(text_.data() + begin, end - begin);
        begin = end;
    }
    return 1;
}
