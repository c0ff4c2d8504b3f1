// Feeds arbitrary bytes as a CSV file to the wide-character reader and checks
// what it promises: every record fits the size it announced, its entries run
// exactly to the end entry, the value count is the announced one, and the
// end of the file is reached.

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(workFile().c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::u16string path = platform::unicode::utf8ToUtf16(workFile());
    Csvw_DefsTag defs{path.c_str(), 4,    3,    static_cast<std::int32_t>(size & 1),
                      0x00010001,   u',', u'"', 0x0D0A,
                      {0, 0}};
    const long h = Csvw_Open(&defs, 0);
    check(h >= 0);
    std::vector<unsigned char> buffer;
    for (std::size_t records = 0;; ++records) {
        check(records <= size + 1);
        const int columns = Csvw_GetColumnCnt(h);
        const int needed = Csvw_GetLineSize(h);
        check(columns >= 0 && needed >= kCsvwHeadSize);
        buffer.assign(static_cast<std::size_t>(needed), 0xAA);
        int used = -1;
        const int r = Csvw_Read(h, buffer.data(), needed, &used);
        if (r == 0) {
            check(columns == 0);
            break;
        }
        check(r == 1 && used == needed && columns >= 1);
        std::size_t at = 0;
        int values = 0;
        for (;;) {
            check(at + kCsvwHeadSize <= static_cast<std::size_t>(used));
            std::int32_t head[3];
            std::memcpy(head, buffer.data() + at, sizeof head);
            at += kCsvwHeadSize;
            if (head[2] == kCsvwEnd) break;
            check(head[2] == kCsvwText || head[2] == kCsvwQuotedText);
            check(head[1] >= 0 && head[1] % 2 == 0);
            check((head[0] != 0) == (head[1] != 0));
            at += static_cast<std::size_t>(head[1]);
            ++values;
        }
        check(at == static_cast<std::size_t>(used) && values == columns);
    }
    check(Csvw_Close(h) == 1);
    return 0;
}
