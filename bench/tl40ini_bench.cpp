// Program-definition questions as the callers ask them, each through a fresh
// definition object, beside one uncached parse of the model INI, in the same
// run. The editor asks a question per cell it draws, so a question must stay
// far below the cost of a parse (at least 100 times cheaper).
//
// The sample installation is laid out in a temporary prefix; the questions go
// to the register model's store copy (TR301, store 1): the field count of the
// 20,000-record price file and whether its first field is a barcode field.

#include "SampleSetup.h"

#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "platform/profile.h"
#include "regcore/CTL40iniReg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kPriceFile = 21;
constexpr int kBarcodeField = 2101;

// The store copy of the sample register model INI.
const std::string& modelIni() {
    static const std::string path = [] {
        std::string folder = (fs::temp_directory_path() / "ecrtl40-tl40ini-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        ecrsample::SetupOptions options;
        options.prefix = folder;
        std::ostringstream out, err;
        if (ecrsample::runSetup(options, out, err) != 0) std::abort();
        char ini[CTL40iniReg::kPathSize] = {};
        if (CTL40iniReg("TR301", 1, 0).GetDbIniFilePath(ini) != 1) std::abort();
        // An installation's INI files are rarely seconds old: wait until
        // these count as settled, so that the INI cache keeps them without a
        // watch, as it does in use.
        std::this_thread::sleep_for(std::chrono::milliseconds(2200));
        platform::profile::clearCache();
        return std::string(ini);
    }();
    return path;
}

// Two questions, each through a fresh object built from the INI path; the
// items are questions.
void BM_QuestionByPath(benchmark::State& state) {
    const std::string path = modelIni();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CTL40iniFILExxxx(path.c_str()).GetPGMFieldCnt(kPriceFile));
        benchmark::DoNotOptimize(CTL40iniFIELDINF(path.c_str()).IsBarCodeField(kBarcodeField));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_QuestionByPath)->Iterations(100000);

// The same through objects built from model and store, as the editor builds
// them: each construction also locates the store copy (registry values,
// system INI) and compares the INI versions.
void BM_QuestionByModelAndStore(benchmark::State& state) {
    (void)modelIni();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CTL40iniFILExxxx("TR301", 1, 0).GetPGMFieldCnt(kPriceFile));
        benchmark::DoNotOptimize(CTL40iniFIELDINF("TR301", 1, 0).IsBarCodeField(kBarcodeField));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_QuestionByModelAndStore)->Iterations(100000);

// One parse of the model INI by the INI engine, nothing cached.
void BM_ParseModelIni(benchmark::State& state) {
    const std::string path = modelIni();
    for (auto _ : state) {
        platform::profile::clearCache();
        benchmark::DoNotOptimize(platform::profile::view(path).identity());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseModelIni);

// The first question after a change: the parse and the derived definitions.
void BM_FirstQuestionUncached(benchmark::State& state) {
    const std::string path = modelIni();
    for (auto _ : state) {
        platform::profile::clearCache();
        benchmark::DoNotOptimize(CTL40iniFILExxxx(path.c_str()).GetPGMFieldCnt(kPriceFile));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirstQuestionUncached);

}  // namespace

BENCHMARK_MAIN();
