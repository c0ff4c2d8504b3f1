// Start-up of taxset, from launching the process to its dialog painted,
// beside the start-up of a Qt program that shows an empty dialog, and of one
// whose dialog shows a label and a button (the font system then starts as
// for any dialog with text), all measured in the same run on the sample
// installation. Each iteration is one whole process.

#include "SampleSetup.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The sample installation in a temporary prefix for the whole run.
class Installation {
public:
    Installation() {
        root_ = fs::temp_directory_path() / ("taxset-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        setenv("ECRTL40_PREFIX", root_.c_str(), 1);
        std::ostringstream out, err;
        ecrsample::SetupOptions options;
        options.prefix = root_;
        if (ecrsample::runSetup(options, out, err) != 0) std::cerr << err.str();
    }
    ~Installation() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    fs::path root_;
};

void RunProcess(benchmark::State& state, const char* program, const QStringList& arguments) {
    static Installation installation;
    for (auto _ : state) {
        QProcess process;
        process.start(QString::fromUtf8(program), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the probe did not show its dialog");
            return;
        }
    }
}

void EmptyQtDialog(benchmark::State& state) {
    RunProcess(state, EMPTY_DIALOG_PROBE, {});
}

void QtDialogWithText(benchmark::State& state) {
    RunProcess(state, TEXT_DIALOG_PROBE, {});
}

void TaxsetToDialogShown(benchmark::State& state) {
    RunProcess(state, TAXSET_PROBE, {QStringLiteral("-T")});
}

BENCHMARK(EmptyQtDialog)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(QtDialogWithText)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(TaxsetToDialogShown)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a display platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
