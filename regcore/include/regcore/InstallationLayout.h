#pragma once

// Facts of an installation that several modules share, each named once: the
// registry root, the system INI's name, the store and model folder names
// (Part 1.1), and the standard layout of an installation in a prefix, which
// the sample setup (sample/) and the test sandbox (testsupport/) both lay out.
// Header only: it adds nothing to the library's exports.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace regcore::layout {

// The key of the suite's values in both registry hives; a sub-key argument
// of the Aecrbs registry functions is appended to it as it is.
inline constexpr std::string_view kRegistryRoot = "SOFTWARE\\Orven\\ECRTL40\\SYSTEM";

// The system INI, in the application-data root.
inline constexpr std::string_view kSystemIniName = "ECRTL40.ini";

// The folder of a store in the database folder: "S" and the store number in
// three digits ("S%03d", S001). Numbers outside 0-999 give more digits; the
// database API refuses them before they become a path.
[[nodiscard]] inline std::string storeFolderName(int store) {
    char name[16];
    std::snprintf(name, sizeof name, "S%03d", store);
    return name;
}

// The register's and the KIV's model folder in a store folder.
inline constexpr std::string_view kRegisterModelFolder = "M001";
inline constexpr std::string_view kKivModelFolder = "O001";

// The standard installation in a prefix: the installation folders below
// `prefix`/install and the data folders below the shell folders, as the
// eight machine values name them.
class StandardInstallation {
public:
    // Relative data folders (below the all-users application data or the
    // user mode's data folder), written with "/".
    static constexpr std::string_view kAppDataPath = "Orven/ECRTL40";
    static constexpr std::string_view kDataBasePath = "Orven/ECRTL40/DATABASE";
    static constexpr std::string_view kTempPath = "Orven/ECRTL40/TEMP";

    explicit StandardInstallation(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}

    [[nodiscard]] const std::filesystem::path& prefix() const { return prefix_; }
    [[nodiscard]] std::filesystem::path installDir() const { return prefix_ / "install"; }
    [[nodiscard]] std::filesystem::path registerDir() const { return installDir() / "REGISTER"; }
    [[nodiscard]] std::filesystem::path kivDir() const { return installDir() / "KIV"; }
    [[nodiscard]] std::filesystem::path systemDir() const { return installDir() / "SYSTEM"; }
    [[nodiscard]] std::filesystem::path templateDir() const { return installDir() / "TEMPLATE"; }

    // The machine values under kRegistryRoot, name and value, in the order
    // an installer writes them.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> machineValues() const {
        return {
            {"InstallPath", installDir().string()},
            {"RegisterPath", registerDir().string()},
            {"KivPath", kivDir().string()},
            {"SystemPath", systemDir().string()},
            {"TemplatePath", templateDir().string()},
            {"AppDataPath", std::string(kAppDataPath)},
            {"DataBasePath", std::string(kDataBasePath)},
            {"TempPath", std::string(kTempPath)},
        };
    }

private:
    std::filesystem::path prefix_;
};

}  // namespace regcore::layout
