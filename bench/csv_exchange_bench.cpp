// CSV export and import of one program file of 99,999 records of about 350
// bytes (35 MB), each beside one copy of the same file in the same run:
//   Copy            platform::files::copyFile of the program file (the yardstick)
//   WriteWhole      the file's bytes written as the suite's writers write them
//   Export          CPgmcsvExport to a named CSV file        (target: 1.5 x Copy)
//   Import          CPgmcsvImport of the exported CSV file: conversion, backup,
//                   engine, replace                           (target: 3 x Copy)
//   ImportDamaged   the same from the CSV file as a spreadsheet saves it back
//                   (no quotes, LF line ends, leading zeros dropped)
//   ImportFileWork  only the file work an import does, without looking at a
//                   byte: read the CSV file, write and read back the
//                   converted scratch file, back the destination up, read
//                   it, replace it, delete backup and scratch file (the
//                   floor under Import)
// The sample installation is laid out in a temporary prefix; the model gets a
// wide program file 99 for the measurement.

#include "pgmcsv/CPgmcsvExport.h"
#include "pgmcsv/CPgmcsvImport.h"

#include "SampleSetup.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "regcore/CResourceLangDatas.h"
#include "regcore/aecrbs_paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFile = 99;
constexpr int kRecords = 99999;
constexpr int kFields = 20;

struct Installation {
    fs::path root;
    fs::path mainte;  // the program file
    fs::path csv;
    fs::path damaged;

    Installation() {
        std::string folder = (fs::temp_directory_path() / "ecrtl40-csvx-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        root = folder;
        setenv("ECRTL40_PREFIX", folder.c_str(), 1);
        ecrsample::SetupOptions options;
        options.prefix = folder;
        std::ostringstream out, err;
        if (ecrsample::runSetup(options, out, err) != 0) std::abort();
        ReloadLangDatas();
        // Twenty fields of widths 14: text, decimal and hexadecimal in turn.
        std::string section = "\r\n[FILE0099]\r\nFIELDCNT=20\r\n";
        for (int f = 1; f <= kFields; ++f) {
            const int type = f % 3 == 0 ? 5 : (f % 3 == 1 ? 2 : 3);
            char line[96];
            std::snprintf(line, sizeof line, "F%03d=%d,%d,14,%d\r\nF%03dD=Field %d\r\nF%03dE=1\r\n",
                          f, f, 9900 + f, type, f, f, f);
            section += line;
        }
        section += "ITEMCNT=0\r\n";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().filename() == "TR301.INI") {
                std::ofstream(entry.path(), std::ios::binary | std::ios::app) << section;
            }
        }
        platform::profile::clearCache();
        char base[300] = {};
        if (AecrbsGetTL40DataBasePath(base) != 1) std::abort();
        mainte = fs::path(base) / "S001" / "M001" / "MAINTE" / "FILE099P.TXT";
        std::string text = "\"C\",\"Wide file\"\r\n";
        std::string spreadsheet = "C,Wide file\n";
        text.reserve(static_cast<std::size_t>(kRecords) * 360);
        for (int r = 1; r <= kRecords; ++r) {
            char cell[32];
            std::snprintf(cell, sizeof cell, "%06d", r);
            text += cell;
            spreadsheet += std::to_string(r);
            for (int f = 1; f <= kFields; ++f) {
                if (f % 3 == 1) {
                    std::snprintf(cell, sizeof cell, "%-14s",
                                  ("Item " + std::to_string(r)).c_str());
                } else if (f % 3 == 2) {
                    std::snprintf(cell, sizeof cell, "%014d", r * f);
                } else {
                    std::snprintf(cell, sizeof cell, "%014X", r * 977 + f);
                }
                text += ",\"";
                text += cell;
                text += '"';
                std::string plain = cell;
                if (f % 3 == 1) plain.erase(plain.find_last_not_of(' ') + 1);
                if (f % 3 == 2) plain = std::to_string(r * f);
                spreadsheet += ',';
                spreadsheet += plain;
            }
            text += "\r\n";
            spreadsheet += '\n';
        }
        if (!platform::files::writeAtomically(mainte, text)) std::abort();
        csv = root / "wide.csv";
        damaged = root / "damaged.csv";
        if (!platform::files::writeAtomically(damaged, spreadsheet)) std::abort();
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Installation& installation() {
    static Installation it;
    return it;
}

void BM_Copy(benchmark::State& state) {
    Installation& in = installation();
    for (auto _ : state) {
        if (!platform::files::copyFile(in.mainte, in.root / "copy.txt", false))
            state.SkipWithError("copy");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(in.mainte)));
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->Iterations(10);

// A second yardstick: the program file written whole as every writer of
// the suite writes it (a temporary file flushed to disk, renamed over).
void BM_WriteWhole(benchmark::State& state) {
    Installation& in = installation();
    const std::string bytes = *platform::files::readWhole(in.mainte, 1u << 30);
    for (auto _ : state) {
        if (!platform::files::writeAtomically(in.root / "whole.txt", bytes))
            state.SkipWithError("write");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteWhole)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Export(benchmark::State& state) {
    Installation& in = installation();
    for (auto _ : state) {
        CPgmcsvExport job(kFile, 0);
        job.SetStoreNo(1);
        job.SetTargetFile(in.csv.string());
        if (job.ExportExecute() != 1) state.SkipWithError("export");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(in.mainte)));
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(10);

void importFrom(benchmark::State& state, const fs::path& csv) {
    Installation& in = installation();
    const std::string before = *platform::files::readWhole(in.mainte, 1u << 30);
    for (auto _ : state) {
        CPgmcsvImport job(kFile, 1, nullptr, 0);
        job.SetSourceFile(csv.string());
        job.SetRange(1);
        if (job.ImportExecute() != 1) state.SkipWithError(job.GetLastMessage().c_str());
    }
    if (*platform::files::readWhole(in.mainte, 1u << 30) != before) state.SkipWithError("changed");
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(in.mainte)));
}

void BM_Import(benchmark::State& state) {
    Installation& in = installation();
    CPgmcsvExport job(kFile, 0);
    job.SetStoreNo(1);
    job.SetTargetFile(in.csv.string());
    if (job.ExportExecute() != 1) std::abort();
    importFrom(state, in.csv);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportDamaged(benchmark::State& state) {
    importFrom(state, installation().damaged);
}
BENCHMARK(BM_ImportDamaged)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportFileWork(benchmark::State& state) {
    Installation& in = installation();
    const fs::path scratch = in.root / "scratch.tmp";
    const fs::path backup = in.mainte.string() + ".BAK";
    if (!fs::exists(in.csv)) {
        CPgmcsvExport job(kFile, 0);
        job.SetStoreNo(1);
        job.SetTargetFile(in.csv.string());
        if (job.ExportExecute() != 1) std::abort();
    }
    // The converted text is the program file.
    const std::string text = *platform::files::readWhole(in.mainte, 1u << 30);
    for (auto _ : state) {
        const auto csv = platform::files::readWhole(in.csv, 1u << 30);
        platform::files::AtomicFile out(scratch, platform::files::Durability::Unsynced);
        bool ok = csv && out.write(text) && out.commit() &&
                  platform::files::copyFile(in.mainte, backup, false);
        const auto converted = platform::files::readWhole(scratch, 1u << 30);
        const auto destination = platform::files::readWhole(in.mainte, 1u << 30);
        ok = ok && converted && destination &&
             platform::files::writeAtomically(in.mainte, *converted) &&
             platform::files::removeFile(backup) && platform::files::removeFile(scratch);
        if (!ok) state.SkipWithError("file work");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(in.mainte)));
}
BENCHMARK(BM_ImportFileWork)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
