// The CSV record reader: one record per call, each field a separate block.
//
// NUL bytes in the file are ordinary characters: they are kept in the field
// like any other byte (so a caller sees the field end at the first of them),
// and they never end a line or the file early.

#include "regcore/aecrbs_csv.h"

#include <cstring>
#include <memory>

#include "CsvFieldParser.h"
#include "CsvInput.h"
#include "base/CApiGuard.h"
#include "platform/files.h"
#include "regcore/aecrbs_base.h"

using regcore::csv::CsvInput;
using regcore::csv::State;

namespace {

// Longest field kept; further bytes of the field are read and dropped.
constexpr std::size_t kMaxField = 2047;

enum class FieldEnd { kMoreFields, kRecordEnd, kFileEnd };

// Short fields, the most common ones, are allocated with at least
// kShortField bytes and copied in one fixed-size move, which the compiler
// turns into two loads and stores instead of a call. Both sources (the
// input block with its slack, and the field buffer) have kShortField bytes
// readable from any field start.
constexpr std::size_t kShortField = 16;
static_assert(CsvInput::kReadSlack >= kShortField);

char* copyField(const char* text, std::size_t length) {
    if (length < kShortField) {
        auto* copy = static_cast<char*>(AecrbsMalloc(kShortField));
        if (copy == nullptr) return nullptr;
        std::memcpy(copy, text, kShortField);
        copy[length] = '\0';
        return copy;
    }
    auto* copy = static_cast<char*>(AecrbsMalloc(length + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace

struct AecrbsCSVR {
    explicit AecrbsCSVR(platform::files::FileDescriptor file) : input(std::move(file)) {}

    // Reads one field; afterwards `data` and `fieldLength` give its text.
    // kFileEnd only when the file ended before the field's first character;
    // a field cut short by the end of the file ends its record.
    FieldEnd readField() {
        FieldEnd end;
        if (readPlainField(end)) return end;
        data = field;
        return readFieldByTable();
    }

    // The common field needs no table: an unquoted text up to a comma or a
    // line break, or a quoted text without inner quotes, either one wholly
    // inside the current block. `data` then points into the block, which
    // stays valid until the next read. False leaves the input untouched.
    bool readPlainField(FieldEnd& end) {
        const unsigned char* const p = input.pos();
        const unsigned char* const stop = input.end();
        if (p == stop) return false;
        const unsigned char* text = p;
        const unsigned char* after = nullptr;  // the comma or line break
        if (*p == '"') {
            text = p + 1;
            const unsigned char* close = input.nextQuotedEnd(text);
            // A "\r\n" inside the quotes needs the conversion of the table path.
            if (close >= stop - 1 || *close == '\r') return false;
            const auto next = regcore::csv::classOf(close[1]);
            if (next != regcore::csv::kComma && next != regcore::csv::kLineEnd) return false;
            fieldLength = static_cast<std::size_t>(close - text);
            after = pairedLineFeed(close + 1, stop);
        } else {
            const unsigned char* q = input.nextUnquotedEnd(p);
            if (q == stop) return false;
            fieldLength = static_cast<std::size_t>(q - text);
            after = pairedLineFeed(q, stop);
        }
        if (fieldLength > kMaxField) return false;
        data = reinterpret_cast<const char*>(text);
        end = *after == ',' ? FieldEnd::kMoreFields : FieldEnd::kRecordEnd;
        input.advanceTo(after + 1);
        return true;
    }

    // The line feed of a "\r\n" pair at `at`, else `at` itself.
    static const unsigned char* pairedLineFeed(const unsigned char* at, const unsigned char* stop) {
        return *at == '\r' && at + 1 < stop && at[1] == '\n' ? at + 1 : at;
    }

    // Any field, character by character through the state table, collected
    // in `field`.
    FieldEnd readFieldByTable() {
        using namespace regcore::csv;
        fieldLength = 0;
        State state = kStart;
        bool consumed = false;
        for (;;) {
            if (input.pos() == input.end() && !input.refill()) {
                return consumed ? FieldEnd::kRecordEnd : FieldEnd::kFileEnd;
            }
            const unsigned char* p = input.pos();
            const unsigned char* const stop = input.end();
            consumed = true;
            // Runs of plain text are copied in one go; only the characters
            // that can change the state go through the table.
            if (state == kUnquoted) {
                const unsigned char* q = input.nextUnquotedEnd(p);
                append(p, q);
                p = q;
            } else if (state == kQuoted || state == kOpened) {
                const unsigned char* q = input.nextQuotedEnd(p);
                if (q != p) state = kQuoted;
                append(p, q);
                p = q;
            }
            if (p == stop) {
                input.advanceTo(p);
                continue;
            }
            // Text mode: "\r\n" reads as "\n". The byte after a carriage
            // return is always in the same block (see CsvInput).
            if (*p == '\r' && p + 1 < stop && p[1] == '\n') {
                input.advanceTo(p + 1);
                continue;
            }
            const State next = nextState(state, *p);
            if (keepsCharacter(next)) append(p, p + 1);
            input.advanceTo(p + 1);
            if (next == kFieldEnd) return FieldEnd::kMoreFields;
            if (next == kRecordEnd) return FieldEnd::kRecordEnd;
            state = next;
        }
    }

    void append(const unsigned char* from, const unsigned char* to) {
        const auto length = static_cast<std::size_t>(to - from);
        const std::size_t room = kMaxField - fieldLength;
        const std::size_t take = length < room ? length : room;
        std::memcpy(field + fieldLength, from, take);
        fieldLength += take;
    }

    CsvInput input;
    const char* data = field;
    std::size_t fieldLength = 0;
    // Room for the longest field, its terminator and the short-copy reach.
    char field[kMaxField + 1 + kShortField] = {};
};

AecrbsCSVR* AecrbsCreateCSVR(int /*reserved*/, const char* path) {
    return regcore::base::guarded(nullptr, [&]() -> AecrbsCSVR* {
        if (path == nullptr || path[0] == '\0') return nullptr;
        // Only a regular file opens: a folder never reads as an empty file.
        platform::files::FileDescriptor file = platform::files::openForReading(path);
        if (!file.valid()) return nullptr;
        return std::make_unique<AecrbsCSVR>(std::move(file)).release();
    });
}

int AecrbsReadCsvRecord(AecrbsCSVR* reader, char** fields, int count) {
    return regcore::base::guarded(0, [&]() -> int {
        if (count > 0 && fields != nullptr) {
            for (int i = 0; i < count; ++i) fields[i] = nullptr;
        }
        if (reader == nullptr || count < 0 || (count > 0 && fields == nullptr)) return 0;
        bool allocationFailed = false;
        long long index = 0;
        for (;;) {
            const FieldEnd end = reader->readField();
            if (end == FieldEnd::kFileEnd && index == 0) return 0;
            if (index < count && !allocationFailed) {
                char* copy = copyField(reader->data, reader->fieldLength);
                if (copy == nullptr) {
                    allocationFailed = true;
                } else {
                    fields[index] = copy;
                }
            }
            ++index;
            if (end != FieldEnd::kMoreFields) break;
        }
        if (allocationFailed) {
            // The rest of the record has been read, so a later call starts with
            // the next record.
            for (int i = 0; i < count; ++i) {
                AecrbsFree(fields[i]);
                fields[i] = nullptr;
            }
            return 0;
        }
        return 1;
    });
}

int AecrbsDeleteCSVR(AecrbsCSVR* reader) {
    return regcore::base::guarded(0, [&]() -> int {
        if (reader == nullptr) return 0;
        delete reader;
        return 1;
    });
}
