#include "pgmcsv/CTextFileReader.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "csvwide/csvwide.h"

#include "platform/codepage.h"
#include "platform/unicode.h"

#include <cstring>
#include <new>

namespace {

// UTF-16 to the system code page; plain ASCII needs no converter.
void toSystem(const char16_t* units, std::size_t count, std::string* out) {
    out->resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (units[i] >= 0x80) {
            *out = platform::codepage::fromUtf16(std::u16string_view(units, count));
            return;
        }
        (*out)[i] = static_cast<char>(units[i]);
    }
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
    return 1;
}

void CTextFileReader::Close() {
    if (handle_ != -1) Csvw_Close(handle_);
    handle_ = -1;
}

int CTextFileReader::nAllocBuffer(std::vector<unsigned char>& heap, Csvw_Buffer_tag* buffer,
                                  int size) {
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

int CTextFileReader::ReadRecord(std::vector<std::string>* values, std::vector<char>* quoted) {
    values->clear();
    quoted->clear();
    if (handle_ == -1) return 0;
    const int columns = Csvw_GetColumnCnt(handle_);
    const int size = columns < 0 ? -1 : Csvw_GetLineSize(handle_);
    if (columns < 0 || size < 0 || nAllocBuffer(heap_, &buffer_, size) == -1) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_FORMAT");
        return -1;
    }
    int used = 0;
    const int read = Csvw_Read(handle_, buffer_.data, buffer_.size, &used);
    if (read < 0) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_FORMAT");
        return -1;
    }
    if (read != 1) return 0;
    std::size_t at = 0;
    const auto total = static_cast<std::size_t>(used);
    while (at + kCsvwHeadSize <= total) {
        std::int32_t head[3];
        std::memcpy(head, buffer_.data + at, sizeof head);
        at += kCsvwHeadSize;
        if (head[2] == kCsvwEnd) break;
        const auto bytes = static_cast<std::size_t>(head[1] < 0 ? 0 : head[1]);
        if (at + bytes > total) break;
        std::string value;
        if ((head[2] == kCsvwText || head[2] == kCsvwQuotedText) && head[0] != 0) {
            scratch_.resize(bytes / 2);
            std::memcpy(scratch_.data(), buffer_.data + at, scratch_.size() * 2);
            toSystem(scratch_.data(), scratch_.size(), &value);
        }
        values->push_back(std::move(value));
        quoted->push_back(head[2] == kCsvwQuotedText ? 1 : 0);
        at += bytes;
    }
    return 1;
}
