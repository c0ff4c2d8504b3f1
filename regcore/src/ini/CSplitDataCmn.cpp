#include "regcore/CSplitDataCmn.h"

#include <cstring>

namespace {

// Length of the line without one final line feed.
std::size_t lineLength(const char* line) {
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') --n;
    return n;
}

void appendBounded(std::string& field, char c) {
    if (field.size() < CSplitDataCmn::kMaxFieldLength) field.push_back(c);
}

}  // namespace

CSplitDataCmn::CSplitDataCmn(const char* delimiter)
    : delimiter_(delimiter != nullptr && delimiter[0] != '\0' ? delimiter[0] : ',') {}

CSplitDataCmn::~CSplitDataCmn() = default;

std::vector<std::string> CSplitDataCmn::SplitLine(const char* line, char delimiter) {
    std::vector<std::string> fields;
    if (line == nullptr) return fields;
    const std::size_t n = lineLength(line);

    // A quote closes a quoted field only when the delimiter or the end of the
    // line follows it directly.
    const auto closes = [&](std::size_t at) { return at + 1 == n || line[at + 1] == delimiter; };

    std::size_t pos = 0;
    while (pos < n) {
        std::string field;
        if (line[pos] == '"') {
            ++pos;
            while (pos < n) {
                if (line[pos] != '"') {
                    appendBounded(field, line[pos++]);
                } else if (closes(pos)) {
                    ++pos;
                    break;
                } else {
                    // A run of quotes inside the field is one literal quote; a
                    // closing quote at the end of the run still closes.
                    appendBounded(field, '"');
                    ++pos;
                    while (pos < n && line[pos] == '"' && !closes(pos)) ++pos;
                }
            }
        } else {
            while (pos < n && line[pos] != delimiter) appendBounded(field, line[pos++]);
        }
        fields.push_back(std::move(field));
        // Consume the delimiter; one at the very end adds no empty field.
        if (pos < n && line[pos] == delimiter) ++pos;
    }
    return fields;
}

void CSplitDataCmn::CopyLine(const char* line, char (&buffer)[kLineBufferSize]) {
    buffer[0] = '\0';
    if (line == nullptr) return;
    std::size_t n = lineLength(line);
    if (n > kLineBufferSize - 1) n = kLineBufferSize - 1;
    std::memcpy(buffer, line, n);
    buffer[n] = '\0';
}
