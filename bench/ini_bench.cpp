// A repeated read of one key from a cached 2,000-key INI file, beside one
// uncached parse of the same file, in the same run. The program-definition
// code asks the model INI for nearly every answer, so the cached read must
// stay far below the cost of a parse (at least 100 times cheaper). A cached
// read costs one stat of the path and one non-blocking read of the inotify
// queue besides the lookup itself.

#include "platform/profile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& iniFile() {
    static const fs::path path = [] {
        std::string folder = (fs::temp_directory_path() / "ecrtl40-ini-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        fs::path file = fs::path(folder) / "MODEL.INI";
        std::ofstream out(file, std::ios::binary);
        // 2,000 keys in 20 sections, like a model INI's file sections.
        for (int s = 1; s <= 20; ++s) {
            out << "[FILE" << (1000 + s) << "]\r\n";
            for (int k = 1; k <= 100; ++k)
                out << "F" << (100 + k) << "D=\"" << k << ",12,0,Field title number " << k
                    << ",0x00FF\"\r\n";
        }
        return file;
    }();
    return path;
}

void BM_CachedRead(benchmark::State& state) {
    const std::string path = iniFile().string();
    char buffer[256];
    platform::profile::GetPrivateProfileStringA("FILE1010", "F150D", "", buffer, sizeof buffer,
                                                path.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::profile::GetPrivateProfileStringA(
            "FILE1010", "F150D", "", buffer, sizeof buffer, path.c_str()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedRead);

void BM_UncachedParse(benchmark::State& state) {
    const std::string path = iniFile().string();
    char buffer[256];
    for (auto _ : state) {
        platform::profile::clearCache();
        benchmark::DoNotOptimize(platform::profile::GetPrivateProfileStringA(
            "FILE1010", "F150D", "", buffer, sizeof buffer, path.c_str()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UncachedParse);

}  // namespace

BENCHMARK_MAIN();
