/*
 * Exposes the CSV readers through C-style calls keyed by a long handle. Csvw_Open reads the whole
 * file, decides its character set, decodes it to UTF-8 and stores a CsvwReader in the first free
 * slot of a shared table. The other calls look the reader up under the mutex and then use it
 * without the lock, holding a shared_ptr so that a concurrent Csvw_Close cannot free it mid-call.
 * Allocation failures become error codes, and a closed slot is reused by the next open.
 */
#include "csvwide/csvwide.h"

#include "CsvwDecode.h"
#include "CsvwReader.h"

#include "platform/files.h"
#include "platform/unicode.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The size limit handed to readWhole: 1 GiB.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;

// Open readers by handle. The table is guarded; a reader itself is used by
// one caller at a time.
std::mutex g_mutex;
std::vector<std::shared_ptr<csvwide::CsvwReader>> g_readers;

std::shared_ptr<csvwide::CsvwReader> find(long handle) {
    std::lock_guard lock(g_mutex);
    // Negative, out-of-range and closed handles all give a null reader.
    if (handle < 0 || static_cast<std::size_t>(handle) >= g_readers.size()) return nullptr;
    return g_readers[static_cast<std::size_t>(handle)];
}

}  // namespace

long Csvw_Open(const Csvw_DefsTag* defs, int flags) {
    // Only a comma separator, a double-quote quote, a CR LF line end and no flags are accepted;
    // anything else is refused.
    if (defs == nullptr || defs->path == nullptr || flags != 0) return kCsvwErrHandle;
    if (defs->separator != u',' || defs->quote != u'"' || defs->lineEnd != 0x0D0A) {
        return kCsvwErrHandle;
    }
    try {
        const std::string path = platform::unicode::utf16ToUtf8(std::u16string_view(defs->path));
        // An empty path or a folder is refused before any read.
        if (path.empty() || platform::files::isDirectory(path)) return kCsvwErrHandle;
        auto bytes = platform::files::readWhole(path, kMaxFileSize);
        if (!bytes) return kCsvwErrHandle;
        // Plain ASCII is told in one pass: it has no mark, is no UTF-8 of
        // its own and needs no decoding.
        const bool ascii = csvwide::isAscii(*bytes);
        const csvwide::Charset charset =
            ascii ? csvwide::Charset::CodePage : csvwide::detectCharset(*bytes);
        std::string text =
            ascii ? std::move(*bytes) : csvwide::decodeToUtf8(std::move(*bytes), charset);
        auto reader = std::make_shared<csvwide::CsvwReader>(std::move(text), charset, ascii,
                                                            defs->skipEmpty != 0);
        std::lock_guard lock(g_mutex);
        // The lowest freed slot is reused, so handles stay small; the handle of an open reader
        // never changes.
        for (std::size_t i = 0; i < g_readers.size(); ++i) {
            if (!g_readers[i]) {
                g_readers[i] = std::move(reader);
                return static_cast<long>(i);
            }
        }
        g_readers.push_back(std::move(reader));
        return static_cast<long>(g_readers.size() - 1);
    } catch (const std::bad_alloc&) {
        return kCsvwErrHandle;
    }
}

int Csvw_GetColumnCnt(long handle) {
    auto reader = find(handle);
    if (!reader) return kCsvwErrHandle;
    try {
        return reader->columnCount();
    } catch (const std::bad_alloc&) {
        // An allocation failure while splitting a record is reported as too large.
        return kCsvwErrTooLarge;
    }
}

namespace {

using Encoding = csvwide::CsvwReader::Encoding;

int lineSize(long handle, Encoding encoding) {
    auto reader = find(handle);
    if (!reader) return kCsvwErrHandle;
    try {
        return reader->lineSize(encoding);
    } catch (const std::bad_alloc&) {
        return kCsvwErrTooLarge;
    }
}

int readRecord(long handle, void* buffer, int size, int* used, Encoding encoding) {
    auto reader = find(handle);
    if (!reader) return kCsvwErrHandle;
    try {
        return reader->read(buffer, size, used, encoding);
    } catch (const std::bad_alloc&) {
        return kCsvwErrTooLarge;
    }
}

}  // namespace

int Csvw_GetLineSize(long handle) {
    return lineSize(handle, Encoding::Utf16);
}

int Csvw_Read(long handle, void* buffer, int size, int* used) {
    return readRecord(handle, buffer, size, used, Encoding::Utf16);
}

int Csvw_GetLineSizeUtf8(long handle) {
    return lineSize(handle, Encoding::Utf8);
}

int Csvw_ReadUtf8(long handle, void* buffer, int size, int* used) {
    return readRecord(handle, buffer, size, used, Encoding::Utf8);
}

int Csvw_IsAscii(long handle) {
    auto reader = find(handle);
    if (!reader) return kCsvwErrHandle;
    return reader->ascii() ? 1 : 0;
}

int Csvw_Close(long handle) {
    std::lock_guard lock(g_mutex);
    // Closing an unknown or already closed handle returns 0, not an error code.
    if (handle < 0 || static_cast<std::size_t>(handle) >= g_readers.size()) return 0;
    auto& slot = g_readers[static_cast<std::size_t>(handle)];
    if (!slot) return 0;
    // The reader lives on while a call that fetched it through find still holds its shared_ptr.
    slot.reset();
    return 1;
}

int Csvw_GetCharset(long handle) {
    auto reader = find(handle);
    // The result is the Charset enumerator's number: 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 code
    // page.
    return reader ? static_cast<int>(reader->charset()) : kCsvwErrHandle;
}
