// Reading a 50 MB CSV file record by record with the runtime's reader,
// beside one plain read of the whole file (fread into one buffer) in the
// same run. The reader must stay within ten times the plain read.
//
// Two more cases split the reader's time. The API hands every field to the
// caller as a block of its own, so ParseOnly reads the same records with no
// field array (fields are read and dropped, nothing is allocated), and
// FieldBlocksOnly makes and frees exactly the blocks a full read makes (one
// per field, each holding a copy) with no parsing at all. With the short
// fields of a table file the blocks alone cost several plain reads.

#include "regcore/aecrbs_base.h"
#include "regcore/aecrbs_csv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 50u * 1024 * 1024;
constexpr int kFields = 12;

struct CsvFile {
    fs::path folder;
    fs::path path;
    std::size_t size = 0;

    CsvFile() {
        std::string name = (fs::temp_directory_path() / "ecrtl40-csv-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        folder = name;
        path = folder / "records.csv";
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) std::abort();
        // Records as a program-file export writes them: a record number,
        // quoted names, flags and amounts, one quoted field with a comma.
        char line[512];
        for (unsigned record = 0; size < kFileBytes; ++record) {
            const int length = std::snprintf(
                line, sizeof line,
                "\"%05u\",\"Item name %05u\",%u,0,\"0x%04X\",\"Group, %u\",%u,%u,\"\",\"Memo "
                "\"\"%u\"\"\",1,%u\r\n",
                record % 100000, record % 100000, record % 10000, record & 0xFFFFu, record % 99,
                (record * 7) % 100000, record % 3, record % 1000, record % 2);
            std::fwrite(line, 1, static_cast<std::size_t>(length), out);
            size += static_cast<std::size_t>(length);
        }
        std::fclose(out);
    }
    ~CsvFile() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;
};

const CsvFile& csvFile() {
    static const CsvFile file;
    return file;
}

void BM_PlainRead(benchmark::State& state) {
    const CsvFile& file = csvFile();
    std::vector<char> buffer(file.size);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.path.c_str(), "rb");
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        if (got != file.size) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ReadCsvRecords(benchmark::State& state) {
    const CsvFile& file = csvFile();
    int64_t records = 0;
    for (auto _ : state) {
        AecrbsCSVR* reader = AecrbsCreateCSVR(0, file.path.c_str());
        char* fields[kFields];
        while (AecrbsReadCsvRecord(reader, fields, kFields) == 1) {
            for (char* field : fields) AecrbsFree(field);
            ++records;
        }
        AecrbsDeleteCSVR(reader);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size));
    state.counters["records"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadCsvRecords)->Unit(benchmark::kMillisecond);

// The records' field lengths, counted once with the reader.
const std::vector<std::size_t>& fieldLengths() {
    static const std::vector<std::size_t> lengths = [] {
        std::vector<std::size_t> all;
        AecrbsCSVR* reader = AecrbsCreateCSVR(0, csvFile().path.c_str());
        char* fields[kFields];
        while (AecrbsReadCsvRecord(reader, fields, kFields) == 1) {
            for (char* field : fields) {
                all.push_back(std::strlen(field));
                AecrbsFree(field);
            }
        }
        AecrbsDeleteCSVR(reader);
        return all;
    }();
    return lengths;
}

void BM_FieldBlocksOnly(benchmark::State& state) {
    const std::vector<std::size_t>& lengths = fieldLengths();
    static const char text[4096] = {};
    for (auto _ : state) {
        char* fields[kFields];
        for (std::size_t at = 0; at + kFields <= lengths.size(); at += kFields) {
            for (int i = 0; i < kFields; ++i) {
                // Short fields as the reader copies them: a 16-byte block
                // filled in one fixed-size move.
                const std::size_t length = lengths[at + i];
                if (length < 16) {
                    fields[i] = static_cast<char*>(AecrbsMalloc(16));
                    std::memcpy(fields[i], text, 16);
                } else {
                    fields[i] = static_cast<char*>(AecrbsMalloc(length + 1));
                    std::memcpy(fields[i], text, length + 1);
                }
            }
            benchmark::DoNotOptimize(fields);
            for (char* field : fields) AecrbsFree(field);
        }
    }
}
BENCHMARK(BM_FieldBlocksOnly)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state) {
    const CsvFile& file = csvFile();
    for (auto _ : state) {
        AecrbsCSVR* reader = AecrbsCreateCSVR(0, file.path.c_str());
        while (AecrbsReadCsvRecord(reader, nullptr, 0) == 1) {
        }
        AecrbsDeleteCSVR(reader);
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
