// Feeds arbitrary bytes as a CSV file to the conversion into program text,
// with the field definitions of a department file, and checks what it
// promises: either one error naming a row and column, or record lines that
// each carry their own number in six digits and every value quoted at
// exactly its field's width, free of quotes, commas and line breaks.

#include "pgmcsv/CPgmcsvConverter.h"

#include "tl40ini/FIELD_INFO.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string& workFile() {
    static const std::string file = [] {
        char pattern[] = "/dev/shm/csvconv_fuzz_XXXXXX";
        char fallback[] = "/tmp/csvconv_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) made = mkdtemp(fallback);
        if (made == nullptr) std::abort();
        return std::string(made) + "/in.csv";
    }();
    return file;
}

const std::vector<PgmcsvField> kFields = {
    {3, kFieldDecimal, "Number"}, {16, kFieldText, "Name"},   {8, kFieldDecimal, "Price"},
    {4, kFieldBit, "Status"},     {2, kFieldUpperHex, "Tax"}, {2, 6, "Group"},
    {13, kFieldUpperHex, "Code"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(workFile().c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    CPgmcsvConverter converter;
    const bool repair = size % 3 != 0;  // also without definitions
    if (repair) converter.SetDefinitions({6, kFields, {0, 1}});
    std::string out;
    if (converter.ConvertToText(workFile().c_str(), &out) != 1) {
        check(!converter.GetErrorText().empty() || converter.GetFault() == PgmcsvFault::None);
        if (converter.GetFault() != PgmcsvFault::None) {
            check(converter.GetErrorRow() >= 1 && converter.GetErrorColumn() >= 1);
        }
        return 0;
    }
    if (!repair) return 0;
    // Every line: 6 digits of its number, then all fields or the base fields.
    std::size_t at = 0;
    int record = 0;
    while (at < out.size()) {
        const std::size_t end = out.find("\r\n", at);
        check(end != std::string::npos);
        const std::string line = out.substr(at, end - at);
        ++record;
        char number[16];
        std::snprintf(number, sizeof number, "%06d", record);
        check(line.compare(0, 6, number) == 0);
        std::size_t p = 6;
        std::size_t values = 0;
        while (p < line.size()) {
            check(line[p] == ',' && p + 1 < line.size() && line[p + 1] == '"');
            const std::size_t close = line.find('"', p + 2);
            check(close != std::string::npos);
            const std::string v = line.substr(p + 2, close - p - 2);
            check(v.find_first_of(",\r\n") == std::string::npos);
            check(values < kFields.size() &&
                  v.size() == static_cast<std::size_t>(kFields[values].width));
            ++values;
            p = close + 1;
        }
        check(values == kFields.size() || values == 2);
        at = end + 2;
    }
    return 0;
}
