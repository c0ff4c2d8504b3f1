// Maintenance operations of the database API on a database folder of 200 MB
// in 2,000 files, beside one plain `cp -r` of the same tree in the same run,
// and reading a 100,000-row "STORE" table.
//
// The backup deletes the previous copy and copies the database; the restore
// deletes the database, lays the template down and copies the backup back,
// so it moves the tree twice as often as `cp -r` does.

#include "platform/registry.h"
#include "regcore/aecrbs_paths.h"
#include "regcore/aecrdb.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Twenty stores of 100 files of 100 KiB each give 2,000 files and 20 × 100 × 102,400 = 204,800,000
// bytes, the figure every tree benchmark reports as bytes processed.
constexpr int kStores = 20;
constexpr int kFilesPerStore = 100;
constexpr std::size_t kFileSize = 100 * 1024;
constexpr int kStoreRows = 100000;

// Missing parent folders are created first, so callers can pass nested names such as
// S001/M001/FILE001P.TXT, and trunc replaces any earlier content, which lets BM_ReadStore100kRows
// swap the STORE table in and back out.
void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// One header for both the one-row core STORE table and the 100,000-row table, so both carry the
// same thirteen columns.
const std::string kStoreHeader =
    "\"StoreNo\",\"StoreName\",\"Clerk\",\"Comment\",\"BranchNo\",\"KivModelNo\","
    "\"KivSelType\",\"RegModelNo\",\"RegSelType\",\"ScanStartNo\",\"ChangeBusinessDay\","
    "\"Update\",\"ReadedData\"\r\n";

// The same four small tables go into the template folder and the database folder; KIV gets only
// its header row, the others one data row.
void writeCoreTables(const fs::path& folder) {
    writeFile(folder / "STORE.edb", kStoreHeader + "\"1\",\"Store\"\r\n");
    writeFile(folder / "BRANCH.edb", "\"BranchNo\",\"BranchName\"\r\n\"1\",\"Main\"\r\n");
    writeFile(folder / "REGISTER.edb", "\"StoreNo\",\"RegNo\"\r\n\"1\",\"1\"\r\n");
    writeFile(folder / "KIV.edb", "\"StoreNo\",\"KivNo\"\r\n");
}

// A sandbox installation with a database of 200 MB, made once per run.
struct Installation {
    fs::path root;
    fs::path database;
    fs::path backup;

    Installation() {
        std::string folder = (fs::temp_directory_path() / "ecrtl40-db-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        root = folder;
        // The prefix is set before any registry value is written or the database path is asked
        // for.
        setenv("ECRTL40_PREFIX", root.c_str(), 1);
        const std::string key = "SOFTWARE\\Orven\\ECRTL40\\SYSTEM";
        const std::pair<const char*, std::string> values[] = {
            {"SystemPath", (root / "install/SYSTEM").string()},
            {"TemplatePath", (root / "install/TEMPLATE").string()},
            {"AppDataPath", "Orven/ECRTL40"},
            {"DataBasePath", "Orven/ECRTL40/DATABASE"},
            {"TempPath", "Orven/ECRTL40/TEMP"},
        };
        for (const auto& [name, value] : values) {
            // Any failed registry write aborts the whole run, since no benchmark can work without
            // these values.
            if (!platform::registry::writeString(platform::registry::Hive::LocalMachine, key, name,
                                                 value))
                std::abort();
        }
        writeCoreTables(root / "install/TEMPLATE");
        char buffer[260] = {};
        // The database folder is taken from the runtime's own path query, so the tree built below
        // is the one the database operations find.
        if (AecrbsGetTL40DataBasePath(buffer) != 1) std::abort();
        database = buffer;
        backup = root / "backup";

        writeCoreTables(database);
        // Byte i is '0' + i % 61, so the content cycles through 61 characters from '0' to 'l' (i =
        // 61 starts again at '0'); every file gets these same bytes.
        std::string data(kFileSize, '\0');
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('0' + i % 61);
        for (int s = 1; s <= kStores; ++s) {
            for (int f = 1; f <= kFilesPerStore; ++f) {
                char name[64];
                // Names run from S001/M001/FILE001P.TXT to S020/M001/FILE100P.TXT.
                std::snprintf(name, sizeof name, "S%03d/M001/FILE%03dP.TXT", s, f);
                writeFile(database / name, data);
            }
        }
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// The function-local static builds the installation once, on first use, and its destructor removes
// the whole sandbox at exit.
Installation& installation() {
    static Installation inst;
    return inst;
}

// The result stays 0 when the start fails, so only 1 means success; EndDatabase follows only a
// successful start, DeleteDBC always runs, and the backup folder is passed for restores as well as
// backups.
int runOperation(int code) {
    AecrdbDBC* dbc = AecrdbCreateDBC(nullptr);
    int result = 0;
    if (AecrdbStartDatabase(dbc, code) == 1) {
        AecrdbSetArgByString(dbc, "CRDS_RUL_MSG_BACKUP", installation().backup.c_str());
        result = AecrdbExecuteDatabase(dbc);
        AecrdbEndDatabase(dbc);
    }
    AecrdbDeleteDBC(dbc);
    return result;
}

void BM_Backup200MB(benchmark::State& state) {
    // Called before the loop so that building the 200 MB installation is never timed.
    installation();
    for (auto _ : state) {
        if (runOperation(AECRDB_OP_BACKUP) != 1) state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(state.iterations() * kStores * kFilesPerStore * kFileSize);
}
BENCHMARK(BM_Backup200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Restore200MB(benchmark::State& state) {
    // An untimed backup first, so every timed restore has a copy to bring back.
    if (runOperation(AECRDB_OP_BACKUP) != 1) state.SkipWithError("backup failed");
    for (auto _ : state) {
        if (runOperation(AECRDB_OP_RESTORE) != 1) state.SkipWithError("restore failed");
    }
    state.SetBytesProcessed(state.iterations() * kStores * kFilesPerStore * kFileSize);
}
BENCHMARK(BM_Restore200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The baseline: one plain recursive copy of the same tree by cp.
void BM_PlainCpR200MB(benchmark::State& state) {
    const fs::path target = installation().root / "plain-copy";
    // The paths are single-quoted so the shell takes each as one argument.
    const std::string command =
        "cp -r '" + installation().database.string() + "' '" + target.string() + "'";
    for (auto _ : state) {
        // The previous copy is removed outside the timing; if the target still existed, cp -r
        // would copy the tree into it rather than over it.
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    fs::remove_all(target);
    state.SetBytesProcessed(state.iterations() * kStores * kFilesPerStore * kFileSize);
}
BENCHMARK(BM_PlainCpR200MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ReadStore100kRows(benchmark::State& state) {
    std::string table = kStoreHeader;
    char line[256];
    for (int row = 1; row <= kStoreRows; ++row) {
        std::snprintf(line, sizeof line,
                      "\"%d\",\"Store number %d\",\"\",\"A comment\",\"1\",\"2\",\"0\",\"301\","
                      "\"0\",\"1\",\"0\",\"202401011200\",\"\"\r\n",
                      row, row);
        table += line;
    }
    // The 100,000-row table replaces the small STORE table before the reader is created.
    writeFile(installation().database / "STORE.edb", table);
    AecrdbDBC* dbc = AecrdbCreateDBC(nullptr);
    AecrdbSFR* reader = AecrdbCreateSFR(dbc, "STORE");
    char out[2048];
    for (auto _ : state) {
        // Each iteration reads the whole table again; any count other than 100,000 rows marks the
        // run as failed.
        const int rows = AecrdbReadRecordSFR(reader);
        if (rows != kStoreRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(AecrdbGetDataSFR(reader, "StoreName", rows, out));
    }
    AecrdbDeleteSFR(reader);
    AecrdbDeleteDBC(dbc);
    // Rewrites the small core tables so later operations find the one-row STORE table again.
    writeCoreTables(installation().database);
    state.SetItemsProcessed(state.iterations() * kStoreRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_ReadStore100kRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
