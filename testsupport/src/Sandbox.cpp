/*
 * Gives each test a fresh temporary root and points ECRTL40_PREFIX at it; the header says both
 * registry hives live under that prefix, so the standard machine values written in the constructor
 * land inside the sandbox. Every folder accessor is derived from root_, either through
 * StandardInstallation or as a fixed subfolder name. The profile cache is cleared whenever the
 * prefix changes, so INI data cached under one root is not read under another. The destructor
 * restores the old prefix and deletes the tree.
 */
#include "testsupport/Sandbox.h"

#include "platform/profile.h"
#include "platform/registry.h"
#include "regcore/InstallationLayout.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;
using platform::registry::Hive;

namespace {

using regcore::layout::StandardInstallation;

constexpr std::string_view kRoot = regcore::layout::kRegistryRoot;

// Concatenates with no separator, so a non-empty subKey must bring its own leading separator; an
// empty subKey yields the root key itself.
std::string keyOf(std::string_view subKey) {
    return std::string(kRoot) + std::string(subKey);
}

// mkdtemp replaces the trailing XXXXXX in place and creates the folder; a failure throws, so no
// Sandbox ever exists without a root.
fs::path makeTempRoot() {
    std::string pattern = (fs::temp_directory_path() / "ecrtl40-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(pattern);
}

}  // namespace

Sandbox::Sandbox() : root_(makeTempRoot()) {
    // The optional keeps an unset variable apart from one set to an empty string, so the
    // destructor can restore exactly the earlier state.
    if (const char* old = std::getenv("ECRTL40_PREFIX")) savedPrefix_ = old;
    setenv("ECRTL40_PREFIX", root_.c_str(), 1);
    platform::profile::clearCache();

    for (const auto& [name, value] : StandardInstallation(root_).machineValues())
        setMachineValue(name, value);
}

Sandbox::~Sandbox() {
    // Cleared before the prefix is restored, so nothing cached from the sandbox outlives it.
    platform::profile::clearCache();
    if (savedPrefix_)
        setenv("ECRTL40_PREFIX", savedPrefix_->c_str(), 1);
    else
        unsetenv("ECRTL40_PREFIX");
    std::error_code ec;
    // Gives the owner full rights back on the root, so remove_all can still delete it after a test
    // has made it unreadable; errors go into ec so the destructor never throws.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

fs::path Sandbox::installDir() const {
    return StandardInstallation(root_).installDir();
}
fs::path Sandbox::registerDir() const {
    return StandardInstallation(root_).registerDir();
}
fs::path Sandbox::kivDir() const {
    return StandardInstallation(root_).kivDir();
}
fs::path Sandbox::systemDir() const {
    return StandardInstallation(root_).systemDir();
}
fs::path Sandbox::templateDir() const {
    return StandardInstallation(root_).templateDir();
}

fs::path Sandbox::commonAppData() const {
    return root_ / "common-appdata";
}
fs::path Sandbox::localAppData() const {
    return root_ / "local-appdata";
}
fs::path Sandbox::documents() const {
    return root_ / "documents";
}
fs::path Sandbox::appDataRoot() const {
    return commonAppData() / StandardInstallation::kAppDataPath;
}
fs::path Sandbox::systemIni() const {
    return appDataRoot() / regcore::layout::kSystemIniName;
}

void Sandbox::setMachineValue(std::string_view name, std::string_view value,
                              std::string_view subKey) {
    if (!platform::registry::writeString(Hive::LocalMachine, keyOf(subKey), name, value))
        throw std::runtime_error("cannot write the machine hive");
}

void Sandbox::removeMachineValue(std::string_view name) {
    // Acts only on the root key, and a failure is ignored, unlike the two setters.
    platform::registry::deleteValue(Hive::LocalMachine, kRoot, name);
}

void Sandbox::setUserValue(std::string_view name, std::string_view value, std::string_view subKey) {
    if (!platform::registry::writeString(Hive::CurrentUser, keyOf(subKey), name, value))
        throw std::runtime_error("cannot write the user hive");
}

void Sandbox::writeSystemIni(std::string_view contents) {
    writeFile(systemIni(), contents);
}

void Sandbox::setUserMode(int mode) {
    // The folder is created first because only writeSystemIni creates it, through writeFile.
    fs::create_directories(appDataRoot());
    const std::string value = std::to_string(mode);
    if (!platform::profile::write(systemIni().string(), "CONFIG", "USERMODE", value.c_str()))
        throw std::runtime_error("cannot write the system INI");
}

void Sandbox::writeFile(const fs::path& path, std::string_view contents) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Checked once, after the write, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A missing file and an empty file both give an empty string, because a stream that failed to open
// inserts nothing.
std::string Sandbox::readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
