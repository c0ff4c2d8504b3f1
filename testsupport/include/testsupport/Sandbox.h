#pragma once

// A complete, empty installation in a temporary folder for one test.
//
// The constructor makes a fresh folder, points ECRTL40_PREFIX at it (so both
// registry hives and all shell folders live inside it) and writes the machine
// values of the standard installation in it, the one the sample setup lays
// out too (regcore/InstallationLayout.h):
//   InstallPath  <root>/install          RegisterPath <root>/install/REGISTER
//   KivPath      <root>/install/KIV      SystemPath   <root>/install/SYSTEM
//   TemplatePath <root>/install/TEMPLATE AppDataPath  Orven/ECRTL40
//   DataBasePath Orven/ECRTL40/DATABASE  TempPath     Orven/ECRTL40/TEMP
// No folder besides the root is created and there is no system INI until a
// test writes one. The destructor restores the environment and removes the
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // Shell folders inside the sandbox.
    [[nodiscard]] std::filesystem::path commonAppData() const;
    [[nodiscard]] std::filesystem::path localAppData() const;
    [[nodiscard]] std::filesystem::path documents() const;

    // Folders of the standard machine values.
    [[nodiscard]] std::filesystem::path installDir() const;
    [[nodiscard]] std::filesystem::path registerDir() const;
    [[nodiscard]] std::filesystem::path kivDir() const;
    [[nodiscard]] std::filesystem::path systemDir() const;
    [[nodiscard]] std::filesystem::path templateDir() const;

    // common application data / Orven/ECRTL40 (where the system INI lies).
    [[nodiscard]] std::filesystem::path appDataRoot() const;
    [[nodiscard]] std::filesystem::path systemIni() const;

    // Machine and user values under SOFTWARE\Orven\ECRTL40\SYSTEM (+ suffix).
    void setMachineValue(std::string_view name, std::string_view value,
                         std::string_view subKey = {});
    void removeMachineValue(std::string_view name);
    void setUserValue(std::string_view name, std::string_view value, std::string_view subKey = {});

    // Writes the system INI with exactly these contents (creating folders).
    void writeSystemIni(std::string_view contents);
    // Sets "USERMODE" of "CONFIG" in the system INI.
    void setUserMode(int mode);

    // Writes a file with exactly these bytes, creating its folders.
    static void writeFile(const std::filesystem::path& path, std::string_view contents);
    [[nodiscard]] static std::string readFile(const std::filesystem::path& path);

private:
    std::filesystem::path root_;
    std::optional<std::string> savedPrefix_;
};

// A GoogleTest fixture with one sandbox per test.
class SandboxTest : public ::testing::Test {
protected:
    Sandbox sandbox;
};

}  // namespace testsupport
