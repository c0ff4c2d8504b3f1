/*
 * Creates a uniquely named empty file in the system temporary folder and deletes it on
 * destruction. A name is the prefix's first three characters, eight hex digits and .TMP. The
 * digits mix a clock seed with a process-wide counter. Up to 100 names are tried until createNew
 * succeeds; otherwise the path stays empty and valid() is false.
 */
#include "PgmcsvTempFile.h"

#include "platform/files.h"
#include "platform/shellfolders.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace pgmcsv {

namespace {
std::atomic<unsigned> g_counter{0};
}

PgmcsvTempFile::PgmcsvTempFile(const char* prefix) {
    const auto folder = platform::systemTempFolder();
    if (!folder) return;
    const auto seed =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%.3s%08X.TMP", prefix,
                      (seed + g_counter.fetch_add(1) * 2654435761u) & 0xFFFFFFFFu);
        const std::filesystem::path path = *folder / name;
        if (platform::files::createNew(path)) {
            path_ = path.string();
            return;
        }
    }
}

PgmcsvTempFile::~PgmcsvTempFile() {
    if (path_.empty()) return;
    platform::files::removeFile(path_);
}

}  // namespace pgmcsv
