// Feeds arbitrary bytes as a CSV file to the wide-character reader and checks
// what it promises: every record fits the size it announced, its entries run
// exactly to the end entry, the value count is the announced one, and the
// end of the file is reached. A second handle reads the same file in its
// own bytes (Csvw_ReadUtf8) alongside: the same records and entries, and for
// a file of plain ASCII the same text.

#include "csvwide/csvwide.h"

#include "platform/unicode.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string& workFile() {
    static const std::string file = [] {
        char pattern[] = "/dev/shm/csvwide_fuzz_XXXXXX";
        char fallback[] = "/tmp/csvwide_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) made = mkdtemp(fallback);
        if (made == nullptr) std::abort();
        return std::string(made) + "/in.csv";
    }();
    return file;
}

}  // namespace

// Writes the fuzz input to the work file, then reads it through two handles at once: one as UTF-16
// and one as UTF-8 via the Utf8 calls. Each record is checked to fill exactly the size it
// announced, and the two readings must agree entry by entry.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(workFile().c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::u16string path = platform::unicode::utf8ToUtf16(workFile());
    // The fourth definition field follows the low bit of the input size, so both of its settings
    // get exercised across the corpus.
    Csvw_DefsTag defs{path.c_str(), 4,    3,    static_cast<std::int32_t>(size & 1),
                      0x00010001,   u',', u'"', 0x0D0A,
                      {0, 0}};
    const long h = Csvw_Open(&defs, 0);
    check(h >= 0);
    // A second handle on the same file advances on its own, so the wide reader and the UTF-8
    // reader can be compared record by record.
    const long h8 = Csvw_Open(&defs, 0);
    check(h8 >= 0);
    const bool ascii = Csvw_IsAscii(h8) == 1;
    std::vector<unsigned char> buffer;
    std::vector<unsigned char> buffer8;
    for (std::size_t records = 0;; ++records) {
        // Each record must consume input, so more records than bytes plus one means the reader
        // stopped advancing; aborting here turns an endless loop into a crash.
        check(records <= size + 1);
        const int columns = Csvw_GetColumnCnt(h);
        const int needed = Csvw_GetLineSize(h);
        check(columns >= 0 && needed >= kCsvwHeadSize);
        check(Csvw_GetColumnCnt(h8) == columns);
        const int needed8 = Csvw_GetLineSizeUtf8(h8);
        check(needed8 >= kCsvwHeadSize);
        // Filling with 0xAA means bytes the reader leaves unwritten are unlikely to pass as valid
        // heads or terminators.
        buffer.assign(static_cast<std::size_t>(needed), 0xAA);
        buffer8.assign(static_cast<std::size_t>(needed8), 0xAA);
        int used = -1;
        int used8 = -1;
        const int r = Csvw_Read(h, buffer.data(), needed, &used);
        check(Csvw_ReadUtf8(h8, buffer8.data(), needed8, &used8) == r);
        // A result of 0 marks the end of the file, and the handle must then report no columns.
        if (r == 0) {
            check(columns == 0);
            break;
        }
        check(r == 1 && used == needed && used8 == needed8 && columns >= 1);
        std::size_t at = 0;
        std::size_t at8 = 0;
        int values = 0;
        for (;;) {
            // Each entry starts with a head of three int32 values: [1] is the text's byte length
            // and [2] its kind. The loop ends at the end entry.
            check(at + kCsvwHeadSize <= static_cast<std::size_t>(used));
            check(at8 + kCsvwHeadSize <= static_cast<std::size_t>(used8));
            std::int32_t head[3];
            std::int32_t head8[3];
            std::memcpy(head, buffer.data() + at, sizeof head);
            std::memcpy(head8, buffer8.data() + at8, sizeof head8);
            at += kCsvwHeadSize;
            at8 += kCsvwHeadSize;
            check(head8[0] == head[0] && head8[2] == head[2]);
            if (head[2] == kCsvwEnd) break;
            check(head[2] == kCsvwText || head[2] == kCsvwQuotedText);
            // Wide text lengths are in bytes of UTF-16 units, so they are always even.
            check(head[1] >= 0 && head[1] % 2 == 0);
            check((head[0] != 0) == (head[1] != 0));
            check((head8[0] != 0) == (head8[1] != 0));
            // For plain ASCII each UTF-16 unit equals its UTF-8 byte. For example, "ab" is 4 bytes
            // wide and 2 bytes in UTF-8.
            if (ascii) {
                check(head8[1] * 2 == head[1]);
                for (std::int32_t i = 0; i < head8[1]; ++i) {
                    char16_t unit = 0;
                    // The unit is copied out because the buffer offset need not be aligned for
                    // char16_t.
                    std::memcpy(&unit, buffer.data() + at + 2 * static_cast<std::size_t>(i), 2);
                    check(unit == buffer8[at8 + static_cast<std::size_t>(i)]);
                }
            }
            at += static_cast<std::size_t>(head[1]);
            at8 += static_cast<std::size_t>(head8[1]);
            ++values;
        }
        // The end entry must sit exactly at the used size, and the text entries must match the
        // column count.
        check(at == static_cast<std::size_t>(used) && values == columns);
        check(at8 == static_cast<std::size_t>(used8));
    }
    check(Csvw_Close(h8) == 1);
    check(Csvw_Close(h) == 1);
    return 0;
}
