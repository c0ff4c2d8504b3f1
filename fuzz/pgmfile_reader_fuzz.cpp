// Feeds arbitrary bytes as a program file to the program text layout, the
// value conversion of program items and the whole-file reader/writer, and
// checks what each promises: located values lie inside their quotes and hold
// no comma, quote or line break; a value read from a field is written back
// as the same value (a text without zero bytes as the same bytes); the reader agrees with the
// layout and writes back the very bytes it read.

#include "pgmtext/CPgmtextPgmFileRW.h"
#include "uibase/PgmTextLayout.h"

#include "PgmItemValue.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string& workFile() {
    static const std::string file = [] {
        char pattern[] = "/dev/shm/pgmfile_fuzz_XXXXXX";
        char fallback[] = "/tmp/pgmfile_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) made = mkdtemp(fallback);
        if (made == nullptr) std::abort();
        return std::string(made) + "/FILE011P.TXT";
    }();
    return file;
}

std::string readBack(const std::string& path) {
    std::string out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
    std::fclose(file);
    return out;
}

void checkValues(std::string_view text, const uibase::PgmTextLayout& layout) {
    const int records = std::min(layout.recordCount() + 2, 40);
    for (int record = 0; record <= records; ++record) {
        for (int column = 1; column <= 4; ++column) {
            for (int width : {1, 2, 4, 8, 13}) {
                auto span = layout.locateValue(record, column, width);
                if (!span) continue;
                check(span->length == static_cast<std::size_t>(width));
                check(span->offset >= 1 && span->offset + span->length < text.size());
                check(text[span->offset - 1] == '"' && text[span->offset + span->length] == '"');
                std::string_view value = text.substr(span->offset, span->length);
                check(value.find_first_of(",\"\r\n") == std::string_view::npos);

                for (int type : {kItemText, kItemDecimal, kItemHex, kItemBytes}) {
                    tagPGMITEMFINDDATA find{};
                    find.ValueType = type;
                    find.Width = width;
                    find.FieldType = 5;
                    auto decoded = uibase::itemvalue::decode(find, value);
                    if (!decoded) continue;
                    auto encoded = uibase::itemvalue::encode(find, value, decoded->data(),
                                                             static_cast<int>(decoded->size()));
                    if (type == kItemText) {
                        // A text ends at a zero byte; everything else comes back.
                        if (value.find('\0') == std::string_view::npos)
                            check(encoded && *encoded == value);
                        continue;
                    }
                    if (!encoded) continue;  // e.g. a number wider once re-formatted
                    check(encoded->size() == value.size());
                    check(encoded->find_first_of(",\"\r\n") == std::string::npos);
                    auto again = uibase::itemvalue::decode(find, *encoded);
                    check(again && *again == *decoded);
                }
            }
        }
    }
}

// The bulk read's way (lines in order, commas counted once per line, the
// fields of a line in one call) must give the values the single read gives
// for the same line.
void checkBulk(std::string_view text, const uibase::PgmTextLayout& layout) {
    std::size_t next = 0;
    uibase::PgmTextLayout::Walk walk;
    const uibase::PgmTextLayout::Field fields[] = {{1, 1}, {3, 2}, {2, 4}, {1, 8}, {4, 13}};
    const int records = std::min(layout.recordCount() + 2, 40);
    for (int record = 1; record <= records; ++record) {
        uibase::PgmTextLayout::Span spans[5];
        const int found = layout.readFields(record, walk, fields, 5, spans);
        auto line = layout.recordLine(record, &next);
        int expected = 0;
        for (const auto& field : fields) {
            auto span = line ? layout.locateInLine(*line, field.column, field.width) : std::nullopt;
            if (!span) break;
            check(spans[expected].offset == span->offset && spans[expected].length == span->length);
            ++expected;
        }
        check(found == expected);
        if (!line) continue;
        check(line->data() >= text.data() &&
              line->data() + line->size() <= text.data() + text.size());
        std::uint32_t commas[6];
        const int count = uibase::PgmTextLayout::findCommas(*line, 6, commas);
        for (int column = 1; column <= 5; ++column) {
            for (int width : {1, 2, 4, 8, 13}) {
                auto bulk = layout.valueAt(*line, commas, count, 6, column, width);
                auto single = layout.locateInLine(*line, column, width);
                check(bulk.has_value() == single.has_value());
                if (bulk) check(bulk->offset == single->offset && bulk->length == single->length);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    uibase::PgmTextLayout layout(text);
    if (layout.valid()) {
        check(layout.firstRecordOffset() <= text.size());
        if (layout.recordLength() > 0) {
            check(layout.firstRecordOffset() +
                      layout.recordLength() * static_cast<std::size_t>(layout.recordCount()) <=
                  text.size());
        }
        checkValues(text, layout);
        checkBulk(text, layout);
    }

    const std::string& path = workFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    CPgmtextPgmFileRW rw(path.c_str());
    const int result = rw.ReadPgmFile();
    check(result == (layout.valid() ? 1 : 0));
    if (result == 1) {
        check(rw.GetFileSize() == size);
        check(rw.GetDataOffset() == layout.firstRecordOffset());
        check(rw.GetRecordCount() == (layout.recordLength() > 0 ? layout.recordCount() : 0));
        check(rw.GetRecordNumberWidth() == layout.numberWidth());
        check(rw.GetFieldCount() >= 0);
        check(rw.WritePgmFile() == 1);
        check(readBack(path) == text);
    }
    return 0;
}
