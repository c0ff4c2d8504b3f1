// GetPGMItems over all 20,000 records of the sample's price file, beside one
// plain read of the same file, in the same run. Reading the items costs one
// read of the file plus a pass over its lines, so it must stay within five
// plain reads.

#include "uibase/CPgmHandle.h"
#include "uibase/PgmTextLayout.h"

#include "platform/files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 20000;

// A store folder with the price file and a model INI that gives it items:
// barcode and name as text, price and group as decimal numbers, flags as a
// hexadecimal number.
struct Store {
    fs::path mainte;
    fs::path ini;

    Store() {
        std::string folder = (fs::temp_directory_path() / "ecrtl40-items-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        mainte = fs::path(folder) / "MAINTE";
        fs::create_directories(mainte);
        fs::copy_file(
            fs::path(ECRTL40_SAMPLE_DIR) / "register" / "TR301" / "DEFAULT" / "FILE021P.TXT",
            mainte / "FILE021P.TXT");
        ini = fs::path(folder) / "TR301.INI";
        std::ofstream out(ini, std::ios::binary);
        for (const char* section : {"[FILE0021]", "[FILE0022]"}) {
            out << section
                << "\r\nFIELDCNT=5\r\nF001=1,2101,13,5\r\nF002=2,2102,16,2\r\n"
                   "F003=3,2103,8,3\r\nF004=4,2104,3,3\r\nF005=5,2105,2,4\r\nITEMCNT=5\r\n"
                   "I001=1,1,20000,1,0\r\nI002=2,1,20000,1,0\r\nI003=3,1,20000,1,1\r\n"
                   "I004=4,1,20000,1,1\r\nI005=5,1,20000,1,2\r\n";
        }
        // Program 22: the same records, record 2 with one more value, so that
        // no later record lies in its fixed slot.
        std::ifstream in(mainte / "FILE021P.TXT", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t secondEnd = text.find("\r\n", text.find("\r\n") + 2);
        text.insert(secondEnd, ",\"X\"");
        std::ofstream(mainte / "FILE022P.TXT", std::ios::binary) << text;
    }
    ~Store() {
        std::error_code ec;
        fs::remove_all(mainte.parent_path(), ec);
    }
};

Store& store() {
    static Store s;
    return s;
}

CPgmHandle handleFor(const Store& s) {
    CPgmHandle handle;
    handle.SetIniFilePath(s.ini.c_str());
    handle.SetPgmFilePath(s.mainte.c_str());
    return handle;
}

void BM_PlainRead(benchmark::State& state) {
    const fs::path file = store().mainte / "FILE021P.TXT";
    for (auto _ : state) {
        auto text = platform::files::readWhole(file, 1 << 26);
        if (!text) state.SkipWithError("cannot read the price file");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(fs::file_size(store().mainte / "FILE021P.TXT")));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

// The floor of the bulk read: one read of the file and locating the fields of
// the price file's five items in every record, without converting or storing
// their values.
void BM_LocateFields(benchmark::State& state) {
    const fs::path file = store().mainte / "FILE021P.TXT";
    const uibase::PgmTextLayout::Field fields[5] = {{1, 13}, {2, 16}, {3, 8}, {4, 3}, {5, 2}};
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto text = platform::files::readWhole(file, 1 << 26);
        if (!text) state.SkipWithError("cannot read the price file");
        const uibase::PgmTextLayout layout(*text);
        uibase::PgmTextLayout::Walk walk;
        uibase::PgmTextLayout::Span spans[5];
        for (int record = 1; record <= kRecords; ++record) {
            if (layout.readFields(record, walk, fields, count, spans) != count)
                state.SkipWithError("a field is missing");
            benchmark::DoNotOptimize(spans);
        }
    }
    state.SetItemsProcessed(state.iterations() * count * kRecords);
}
BENCHMARK(BM_LocateFields)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The other part of that floor: storing the five items' values of every
// record into their arrays (two texts copied from the file's bytes, three
// numbers), without finding or checking them.
void BM_StoreValues(benchmark::State& state) {
    const auto text = platform::files::readWhole(store().mainte / "FILE021P.TXT", 1 << 26);
    if (!text) state.SkipWithError("cannot read the price file");
    std::vector<tagPGMITEMDATA> arrays[5];
    for (auto& array : arrays) array.resize(kRecords);
    for (auto _ : state) {
        for (int k = 0; k < kRecords; ++k) {
            const char* line = text->data() + static_cast<std::size_t>(k) * 65;
            const auto i = static_cast<std::size_t>(k);
            arrays[0][i].Text.assign(line + 8, 13);
            arrays[1][i].Text.assign(line + 24, 16);
            for (int item = 0; item < 5; ++item) {
                if (item >= 2) {
                    arrays[item][i].Text.clear();
                    arrays[item][i].Value = k;
                }
                arrays[item][i].Record = k + 1;
            }
        }
        benchmark::DoNotOptimize(arrays);
    }
    state.SetItemsProcessed(state.iterations() * 5 * kRecords);
}
BENCHMARK(BM_StoreValues)->Unit(benchmark::kMicrosecond);

// `items` items of every record of `program`, into one array per item.
void readItems(benchmark::State& state, int program) {
    const CPgmHandle handle = handleFor(store());
    const int count = static_cast<int>(state.range(0));
    std::vector<tagPGMITEMDATA> arrays[5];
    tagPGMITEMFINDDATA finds[5] = {};
    for (int i = 0; i < count; ++i)
        if (handle.GetPGMItemFindData(&finds[i], program, i + 1, 1) != 1)
            state.SkipWithError("price file items not found");
    for (auto _ : state) {
        if (handle.GetPGMItems(finds, count, 1, kRecords, arrays, 0) != 1)
            state.SkipWithError("GetPGMItems failed");
        benchmark::DoNotOptimize(arrays);
    }
    state.SetItemsProcessed(state.iterations() * count * kRecords);
}

void BM_GetPGMItems(benchmark::State& state) {
    readItems(state, 21);
}
BENCHMARK(BM_GetPGMItems)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The same file made ragged after its second record.
void BM_GetPGMItemsRagged(benchmark::State& state) {
    readItems(state, 22);
}
BENCHMARK(BM_GetPGMItemsRagged)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
