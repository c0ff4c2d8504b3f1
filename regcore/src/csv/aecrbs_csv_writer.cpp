// The CSV record writer: a record is assembled field by field in a fixed
// buffer and written with "\r\n".
//
// The records go to a temporary file beside the target, which replaces the
// target only when the writer is deleted and every write succeeded; a
// failure or a crash on the way leaves the old file as it was, never half of
// a new one.

#include "regcore/aecrbs_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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
    std::FILE* file = nullptr;
    std::string target;
    std::string temporary;
    bool failed = false;
    std::size_t length = 0;
    std::size_t fields = 0;
    char record[kMaxRecord + 1] = {};
};

AecrbsCSVW* AecrbsCreateCSVW(int /*reserved*/, const char* path) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    try {
        struct stat info {};
        const bool exists = stat(path, &info) == 0;
        // The target must be a file we may replace: not a folder, and not
        // a file that refuses writing.
        if (exists && (!S_ISREG(info.st_mode) || access(path, W_OK) != 0)) return nullptr;
        auto writer = std::make_unique<AecrbsCSVW>();
        writer->target = path;
        int fd = -1;
        for (unsigned attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
            writer->temporary =
                writer->target + ".~" + std::to_string(getpid()) + "_" + std::to_string(attempt);
            fd = open(writer->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd >= 0 && exists) fchmod(fd, info.st_mode & 07777);
        if (fd >= 0) writer->file = fdopen(fd, "wb");
        if (writer->file == nullptr) {
            if (fd >= 0) {
                close(fd);
                unlink(writer->temporary.c_str());
            }
            return nullptr;
        }
        return writer.release();
    } catch (...) {
        return nullptr;
    }
}

int AecrbsSetCsvReitem(AecrbsCSVW* writer, const char* text, int quote) {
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
}

int AecrbsWriteCsvRecord(AecrbsCSVW* writer) {
    if (writer == nullptr) return 0;
    if (std::fwrite(writer->record, 1, writer->length, writer->file) != writer->length ||
        std::fwrite("\r\n", 1, 2, writer->file) != 2) {
        writer->failed = true;
        return 0;
    }
    return AecrbsCancelCsvRecord(writer);
}

int AecrbsCancelCsvRecord(AecrbsCSVW* writer) {
    if (writer == nullptr) return 0;
    writer->length = 0;
    writer->fields = 0;
    writer->record[0] = '\0';
    return 1;
}

int AecrbsDeleteCSVW(AecrbsCSVW* writer) {
    if (writer == nullptr) return 0;
    bool ok = !writer->failed;
    ok = std::fflush(writer->file) == 0 && ok;
    ok = fsync(fileno(writer->file)) == 0 && ok;
    ok = std::fclose(writer->file) == 0 && ok;
    if (ok) ok = std::rename(writer->temporary.c_str(), writer->target.c_str()) == 0;
    if (!ok) unlink(writer->temporary.c_str());
    delete writer;
    return ok ? 1 : 0;
}
