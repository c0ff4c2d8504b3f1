// Feeds arbitrary bytes to the CSV record reader, and checks that fields
// taken from the input survive a trip through the writer and the reader.

#include "regcore/aecrbs_base.h"
#include "regcore/aecrbs_csv.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string& workFolder() {
    static const std::string folder = [] {
        // Memory-backed when available: the writer syncs every file it
        // finishes, which costs nothing there.
        char pattern[] = "/dev/shm/csv_fuzz_XXXXXX";
        char fallback[] = "/tmp/csv_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) made = mkdtemp(fallback);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// Reads every record with a small array, as a caller with a fixed layout does.
void readAll(const std::string& path) {
    AecrbsCSVR* reader = AecrbsCreateCSVR(0, path.c_str());
    if (reader == nullptr) std::abort();
    char* fields[3];
    while (AecrbsReadCsvRecord(reader, fields, 3) == 1) {
        for (char* field : fields) {
            if (field != nullptr && std::strlen(field) > 2047) std::abort();
            AecrbsFree(field);
        }
    }
    AecrbsDeleteCSVR(reader);
}

// Splits the input at 0xFF bytes into fields (NUL ends a field's text, as
// it does for the writer), writes them as one record, quoted when the first
// byte says so, and reads the record back.
void roundTrip(const std::string& path, const uint8_t* data, size_t size) {
    if (size == 0) return;
    const bool quote = (data[0] & 1) != 0;
    std::vector<std::string> fields(1);
    for (size_t i = 1; i < size && fields.size() < 16; ++i) {
        if (data[i] == 0xFF) {
            fields.emplace_back();
        } else {
            fields.back().push_back(static_cast<char>(data[i]));
        }
    }
    for (auto& field : fields) field = field.c_str();

    AecrbsCSVW* writer = AecrbsCreateCSVW(0, path.c_str());
    if (writer == nullptr) std::abort();
    bool fits = true;
    for (const auto& field : fields)
        fits = fits && AecrbsSetCsvReitem(writer, field.c_str(), quote);
    if (!fits) {
        AecrbsDeleteCSVW(writer);
        return;
    }
    if (AecrbsWriteCsvRecord(writer) != 1 || AecrbsDeleteCSVW(writer) != 1) std::abort();

    // Only quoted fields of plain text are promised to come back unchanged:
    // the reader turns "\r\n" into "\n" and cuts fields at 2047 bytes.
    bool faithful = quote;
    for (const auto& field : fields) {
        faithful = faithful && field.size() <= 2047 && field.find('\r') == std::string::npos;
    }
    AecrbsCSVR* reader = AecrbsCreateCSVR(0, path.c_str());
    if (reader == nullptr) std::abort();
    std::vector<char*> back(fields.size());
    if (AecrbsReadCsvRecord(reader, back.data(), static_cast<int>(back.size())) != 1) std::abort();
    for (size_t i = 0; i < fields.size(); ++i) {
        // Unquoted text may hold commas and line breaks: the fields read
        // back then differ in number and content, so only check the rest.
        if (faithful && (back[i] == nullptr || fields[i] != back[i])) std::abort();
        AecrbsFree(back[i]);
    }
    char* extra[1];
    if (faithful && AecrbsReadCsvRecord(reader, extra, 1) != 0) std::abort();
    AecrbsDeleteCSVR(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = workFolder() + "/input.csv";
    writeFile(input, data, size);
    readAll(input);
    roundTrip(workFolder() + "/trip.csv", data, size);
    return 0;
}
