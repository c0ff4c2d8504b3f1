// Language-file lookups: 1,000,000 lookups over a generated file of 5,000
// keys, through the reader and through the runtime (with the code-page
// conversion), beside the raw cost of hashing the same keys. Loading the file
// is measured beside one plain read of it.

#include "regcore/CResourceLangDatas.h"
#include "regcore/LoadXmlResString.h"

#include "platform/files.h"
#include "xmltext/CReadLangDatas.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// With 5,000 keys and 1,000,000 lookups each key is looked up 200 times per iteration.
constexpr int kKeys = 5000;
constexpr int kLookups = 1'000'000;
constexpr const char* kSections[] = {"regcore", "uibase", "PRINTSET", "CLERKSET", "TAXSET",
                                     "pgmtext", "pgmcsv", "PGMEDIT",  "EXTRA1",   "EXTRA2"};
constexpr int kSectionCount = sizeof kSections / sizeof kSections[0];

// The generated language file in a temporary folder, removed at exit.
struct LangFile {
    fs::path folder;
    fs::path path;
    // Entry j of these four vectors is one key and its section, in file order rather than by key
    // number: section 0's 500 keys come first, then section 1's.
    std::vector<std::string> sections, keys;  // per key, 8-bit
    std::vector<std::u16string> wideSections, wideKeys;

    LangFile() {
        std::string pattern = (fs::temp_directory_path() / "ecrtl40-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        path = folder / "TL40LANG.xml";
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TL40LANG version=\"1\">\n";
        // Key k goes into section k % 10: key 0 into regcore, key 13 into CLERKSET, key 14 into
        // TAXSET.
        for (int s = 0; s < kSectionCount; ++s) {
            xml += std::string("<section name=\"") + kSections[s] + "\">\n";
            for (int k = s; k < kKeys; k += kSectionCount) {
                char key[32];
                std::snprintf(key, sizeof key, "CRDS_BENCH_KEY_%05d", k);
                xml += std::string("  <text key=\"") + key + "\">Text number " + std::to_string(k) +
                       " of the benchmark</text>\n";
                sections.emplace_back(kSections[s]);
                keys.emplace_back(key);
                // The wide copies widen each byte to one char16_t, which matches the text for
                // these plain ASCII names.
                wideSections.emplace_back(sections.back().begin(), sections.back().end());
                wideKeys.emplace_back(keys.back().begin(), keys.back().end());
            }
            xml += "</section>\n";
        }
        xml += "</TL40LANG>\n";
        if (!platform::files::writeAtomically(path, xml)) std::abort();
    }
    ~LangFile() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const LangFile& langFile() {
    static const LangFile file;
    return file;
}

// The lookups visit the keys in a scattered but fixed order.
inline std::size_t keyOf(int i) {
    // 7919 shares no factor with 5,000, so i from 0 to 4,999 reaches each entry exactly once
    // before the order repeats: i = 1 gives 2,919, i = 2 gives 15,838 % 5,000 = 838.
    return static_cast<std::size_t>(i) * 7919 % kKeys;
}

// Items count as iterations × 1,000,000; the inverted, iteration-invariant rate counter shows the
// time of one lookup instead of lookups per second.
void reportPerLookup(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.counters["per_lookup"] = benchmark::Counter(
        kLookups, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BaselineHashKeys(benchmark::State& state) {
    const LangFile& file = langFile();
    const std::hash<std::u16string_view> hash;
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int i = 0; i < kLookups; ++i) {
            const std::size_t k = keyOf(i);
            sum += hash(file.wideSections[k]) ^ hash(file.wideKeys[k]);
        }
        // The sum goes to DoNotOptimize so the hashing loop cannot be dropped.
        benchmark::DoNotOptimize(sum);
    }
    reportPerLookup(state);
}
BENCHMARK(BM_BaselineHashKeys)->Unit(benchmark::kMillisecond);

void BM_ReaderLookup(benchmark::State& state) {
    const LangFile& file = langFile();
    CReadLangDatas reader;
    // The load must succeed and find all 5,000 texts; otherwise the benchmark is skipped and
    // returns before entering the loop.
    if (reader.CreateDocuments(file.path.u16string().c_str()) != CReadLangDatas::kOk ||
        reader.TextCount() != kKeys) {
        state.SkipWithError("cannot load the generated file");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const std::size_t k = keyOf(i);
            const char16_t* text = nullptr;
            benchmark::DoNotOptimize(reader.LoadXmlResString(file.wideSections[k].c_str(),
                                                             file.wideKeys[k].c_str(), &text));
            benchmark::DoNotOptimize(text);
        }
    }
    reportPerLookup(state);
}
BENCHMARK(BM_ReaderLookup)->Unit(benchmark::kMillisecond);

void BM_LoadXmlResString(benchmark::State& state) {
    const LangFile& file = langFile();
    // An empty sandbox: no installation paths, so the runtime takes the bare
    // name in the current folder.
    setenv("ECRTL40_PREFIX", (file.folder / "prefix").c_str(), 1);
    // The current folder is changed only around the reload and restored at once, so later
    // benchmarks run in the folder they started in.
    const fs::path previous = fs::current_path();
    fs::current_path(file.folder);
    const int loaded = ReloadLangDatas();
    fs::current_path(previous);
    // Both the reload result and one real lookup are checked before timing, so a failed load
    // cannot pass as fast empty lookups.
    if (loaded != 1 || LoadXmlResString(file.sections[0], file.keys[0]).empty()) {
        state.SkipWithError("cannot load the generated file through the runtime");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const std::size_t k = keyOf(i);
            benchmark::DoNotOptimize(LoadXmlResString(file.sections[k], file.keys[k]));
        }
    }
    reportPerLookup(state);
}
BENCHMARK(BM_LoadXmlResString)->Unit(benchmark::kMillisecond);

void BM_BaselineReadFile(benchmark::State& state) {
    const LangFile& file = langFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::files::readWhole(file.path, CReadLangDatas::kMaxFileBytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file.path)));
}
BENCHMARK(BM_BaselineReadFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFile(benchmark::State& state) {
    const LangFile& file = langFile();
    CReadLangDatas reader;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.CreateDocuments(file.path.u16string().c_str()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file.path)));
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
