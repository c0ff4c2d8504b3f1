// The CSV record writer: a record is assembled field by field in a fixed
// buffer and written with "\r\n".
//
// The records go through the platform's atomic writer: a temporary file
// beside the target, which replaces the target only when the writer is
// deleted and every write succeeded; a failure or a crash on the way leaves
// the old file as it was, never half of a new one.

#include "regcore/aecrbs_csv.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "base/CApiGuard.h"
#include "platform/files.h"
#include "regcore/aecrbs_base.h"

namespace {

// A record holds at most this many bytes (the buffer keeps one more for a
// terminator, as callers of the old buffer layout expect).
constexpr std::size_t kMaxRecord = 8191;

// Bytes the field takes in the record: the text as it is, or enclosed in
// quotes with every quote doubled. Double-byte characters are stepped over
// whole, so their second byte is never taken for a quote.
std::size_t encodedLength(const char* text, bool quote) {
    if (text == nullptr) return 0;
    if (!quote) return std::strlen(text);
    std::size_t length = 2;
    for (const char* p = text; *p != '\0';) {
        const int width = AecrbsGetCharc(p);
        length += (width == 1 && *p == '"') ? 2 : static_cast<std::size_t>(width);
        p += width;
    }
    return length;
}

char* encode(char* out, const char* text, bool quote) {
    if (text == nullptr) return out;
    if (!quote) {
        const std::size_t length = std::strlen(text);
        std::memcpy(out, text, length);
        return out + length;
    }
    *out++ = '"';
    for (const char* p = text; *p != '\0';) {
        const int width = AecrbsGetCharc(p);
        if (width == 1 && *p == '"') *out++ = '"';
        for (int i = 0; i < width; ++i) *out++ = *p++;
    }
    *out++ = '"';
    return out;
}

}  // namespace

struct AecrbsCSVW {
    explicit AecrbsCSVW(const char* path) : file(path) {}

    platform::files::AtomicFile file;
    std::size_t length = 0;
    std::size_t fields = 0;
    char record[kMaxRecord + 1] = {};
};

AecrbsCSVW* AecrbsCreateCSVW(int /*reserved*/, const char* path) {
    return regcore::base::guarded(nullptr, [&]() -> AecrbsCSVW* {
        if (path == nullptr || path[0] == '\0') return nullptr;
        // The target must be a file we may replace: not a folder, and not
        // a file that refuses writing.
        if (!platform::files::mayReplace(path)) return nullptr;
        auto writer = std::make_unique<AecrbsCSVW>(path);
        if (!writer->file.valid()) return nullptr;
        return writer.release();
    });
}

int AecrbsSetCsvReitem(AecrbsCSVW* writer, const char* text, int quote) {
    return regcore::base::guarded(0, [&]() -> int {
        if (writer == nullptr) return 0;
        const std::size_t comma = writer->fields > 0 ? 1 : 0;
        const std::size_t needed = comma + encodedLength(text, quote != 0);
        // A field that does not fit the rest of the record buffer is refused
        // whole: the pending record stays as it was.
        if (needed > kMaxRecord - writer->length) return 0;
        char* out = writer->record + writer->length;
        if (comma != 0) *out++ = ',';
        out = encode(out, text, quote != 0);
        *out = '\0';
        writer->length = static_cast<std::size_t>(out - writer->record);
        ++writer->fields;
        return 1;
    });
}

int AecrbsWriteCsvRecord(AecrbsCSVW* writer) {
    return regcore::base::guarded(0, [&]() -> int {
        if (writer == nullptr) return 0;
        if (!writer->file.write(std::string_view(writer->record, writer->length)) ||
            !writer->file.write("\r\n"))
            return 0;
        return AecrbsCancelCsvRecord(writer);
    });
}

int AecrbsCancelCsvRecord(AecrbsCSVW* writer) {
    return regcore::base::guarded(0, [&]() -> int {
        if (writer == nullptr) return 0;
        writer->length = 0;
        writer->fields = 0;
        writer->record[0] = '\0';
        return 1;
    });
}

int AecrbsDeleteCSVW(AecrbsCSVW* writer) {
    return regcore::base::guarded(0, [&]() -> int {
        if (writer == nullptr) return 0;
        // A failed write has failed the file for good: commit then refuses.
        const bool ok = writer->file.commit();
        delete writer;
        return ok ? 1 : 0;
    });
}
