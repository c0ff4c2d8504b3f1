// Command line of ecrtl40-setup and where it finds its sample files.

#include "SampleSetup.h"

#include "platform/files.h"

namespace ecrsample {

namespace fs = std::filesystem;

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto folderArg = [&](fs::path& target) {
            // A folder option needs a non-empty next argument: "--prefix" as the last argument, or
            // followed by "", sets the error without consuming anything.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                line.error = arg + " needs a folder";
                return;
            }
            // Consumes the value, so the loop's own ++i moves past it: in "--sample d --reset", i
            // goes from 0 to 2.
            target = args[++i];
        };
        if (arg == "--prefix") {
            folderArg(line.options.prefix);
        } else if (arg == "--sample") {
            folderArg(line.options.sampleDir);
        } else if (arg == "--resources") {
            folderArg(line.options.resourcesDir);
        } else if (arg == "--reset") {
            line.options.reset = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else {
            line.error = "unknown argument: " + arg;
        }
        // The first error ends parsing, so line.error holds only that message and later arguments,
        // --help included, are not seen.
        if (!line.error.empty()) break;
    }
    return line;
}

std::string usageText() {
    return "usage: ecrtl40-setup [--prefix DIR] [--reset] [--sample DIR] [--resources DIR]\n"
           "\n"
           "Lays the sample installation out in the prefix DIR (default: $ECRTL40_PREFIX).\n"
           "A second run keeps the database, the system INI and the active store;\n"
           "--reset writes them afresh from the sample.\n";
}

namespace {

// Returns the first candidate that holds the marker as a regular file; a failed check counts as
// not found, and an empty path means nothing matched.
fs::path firstExisting(const std::vector<fs::path>& candidates, const char* marker) {
    for (const fs::path& dir : candidates) {
        std::error_code ec;
        if (!dir.empty() && fs::is_regular_file(dir / marker, ec)) return dir;
    }
    return {};
}

std::vector<fs::path> candidates(const char* name, const char* sourceDir) {
    std::vector<fs::path> dirs;
    // Folders next to the executable and in the share folder beside its parent come first; without
    // an executable path only the source folder is tried.
    if (const auto exe = platform::files::executablePath()) {
        const fs::path dir = exe->parent_path();
        dirs.push_back(dir / name);
        dirs.push_back(dir / ".." / "share" / "ecrtl40" / name);
    }
    dirs.emplace_back(sourceDir);
    return dirs;
}

}  // namespace

fs::path findSampleDir() {
    return firstExisting(candidates("sample", ECRTL40_SAMPLE_SOURCE_DIR), "ECRTL40.ini");
}

fs::path findResourcesDir() {
    return firstExisting(candidates("resources", ECRTL40_RESOURCES_SOURCE_DIR), "TL40LANG.xml");
}

}  // namespace ecrsample
