#pragma once

// Lays the sample installation out in a prefix: the machine values of the
// registry, the installation folders with the system and template files, the
// system INI and the language file in the application-data root, the
// database seeded from the template and the sample store table, the store
// folders S001 and S002 with the store's copy of each model INI and the
// model's DEFAULT program files in the maintenance folders
// (<M001|O001>/MAINTE), and the active store in the user values.
//
// A second run keeps the user's data: existing database files, the system
// INI and the user values stay as they are, and only what is missing is
// added. Shipped files (installation folders, language file) are always
// brought up to date. With `reset` the system INI and the user values are
// written again and the database folder is removed and seeded afresh (only
// when it lies inside the prefix).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace ecrsample {

struct SetupOptions {
    std::filesystem::path prefix;        // empty: ECRTL40_PREFIX as it is set
    std::filesystem::path sampleDir;     // empty: found by findSampleDir()
    std::filesystem::path resourcesDir;  // empty: found by findResourcesDir()
    bool reset = false;
};

struct CommandLine {
    SetupOptions options;
    bool help = false;
    std::string error;  // not empty when the arguments are wrong
};

// --prefix DIR, --sample DIR, --resources DIR, --reset, --help.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

// The sample folder (the one holding "ECRTL40.ini"): "sample" next to the
// executable, then "../share/ecrtl40/sample" from it, then the source tree
// the tool was built from. Empty when none exists.
[[nodiscard]] std::filesystem::path findSampleDir();
// The resources folder (language file) by the same rules; empty when none.
[[nodiscard]] std::filesystem::path findResourcesDir();

// Runs the whole setup. Progress goes to `out`, problems to `err`.
// 0 on success, 1 on failure (a rerun completes what a failed run left).
int runSetup(const SetupOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ecrsample
