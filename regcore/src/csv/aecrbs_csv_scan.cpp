#include "regcore/AecrbsCsvScan.h"

#include "CsvFieldParser.h"

#include <algorithm>
#include <cstring>

using namespace regcore::csv;

namespace {

// Bytes from `from` on that leave `state` as it is and belong to the field:
// inside quotes everything up to the next quote, in an unquoted field
// everything up to a comma or a line end. The state machine would take them
// one by one to the same end.
std::size_t keptRun(const char* text, std::size_t from, std::size_t size, State state) {
    if (state == kQuoted) {
        const void* quote = std::memchr(text + from, '"', size - from);
        return quote == nullptr
                   ? size - from
                   : static_cast<std::size_t>(static_cast<const char*>(quote) - (text + from));
    }
    if (state != kUnquoted) return 0;
    std::size_t p = from;
    while (p < size) {
        const CharClass c = classOf(static_cast<unsigned char>(text[p]));
        if (c != kOther && c != kQuote) break;
        ++p;
    }
    return p - from;
}

}  // namespace

int AecrbsCsvScanField(const char* text, std::size_t size, std::size_t* pos, char* out,
                       std::size_t capacity, AecrbsCsvField* field) {
    if (text == nullptr || pos == nullptr || field == nullptr || *pos >= size) return 0;
    if (out == nullptr) capacity = 0;
    std::size_t p = *pos;
    std::size_t length = 0;
    State state = kStart;
    field->quoted = static_cast<unsigned char>(text[p]) == '"' ? 1 : 0;
    field->recordEnd = 1;  // the end of the text ends the record
    while (p < size) {
        const std::size_t run = keptRun(text, p, size, state);
        if (run > 0) {
            if (length < capacity)
                std::memcpy(out + length, text + p, std::min(run, capacity - length));
            length += run;
            p += run;
            if (p == size) break;
        }
        const auto c = static_cast<unsigned char>(text[p++]);
        const State next = nextState(state, c);
        if (keepsCharacter(next)) {
            if (length < capacity) out[length] = static_cast<char>(c);
            ++length;
        }
        if (next == kFieldEnd) {
            field->recordEnd = 0;
            break;
        }
        if (next == kRecordEnd) {
            if (c == '\r' && p < size && text[p] == '\n') ++p;
            break;
        }
        state = next;
    }
    field->length = length;
    *pos = p;
    return 1;
}
