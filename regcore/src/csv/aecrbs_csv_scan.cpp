#include "regcore/AecrbsCsvScan.h"

#include "CsvFieldParser.h"

using namespace regcore::csv;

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
