// No folder of the suite may depend on the folder a process runs in.

#include "platform/shellfolders.h"
#include "platform/registry.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ShellFolder;
using platform::registry::Hive;

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before setenv, because setenv may invalidate the pointer that getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        ::setenv(name, value, 1);
    }
    // Puts back the saved value, or unsets the variable if it was not set before.
    ~ScopedEnv() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do here.
    const char* name_;
    std::optional<std::string> saved_;
};

using ShellFolderTest = testsupport::SandboxTest;

// A relative prefix makes every folder and hive unavailable, and nothing named "relative" may be
// created under the working folder.
TEST_F(ShellFolderTest, RelativePrefixMakesEveryFolderAndHiveUnavailable) {
    const ScopedEnv prefix("ECRTL40_PREFIX", "relative/prefix");
    EXPECT_TRUE(platform::unusableSandboxPrefix());
    EXPECT_FALSE(platform::sandboxPrefix());
    for (ShellFolder which :
         {ShellFolder::CommonAppData, ShellFolder::LocalAppData, ShellFolder::Personal})
        EXPECT_FALSE(platform::shellFolder(which));
    EXPECT_FALSE(platform::systemTempFolder());
    EXPECT_FALSE(platform::runtimeFolder());
    EXPECT_TRUE(platform::registry::hivePath(Hive::CurrentUser).empty());
    EXPECT_FALSE(platform::registry::writeString(Hive::CurrentUser, "SOFTWARE\\X", "v", "1"));
    EXPECT_FALSE(platform::registry::readValue(Hive::CurrentUser, "SOFTWARE\\X", "v"));
    EXPECT_FALSE(fs::exists("relative"));
}

// An empty prefix falls back to the default folders. Relative XDG and TMPDIR values are ignored in
// favour of the defaults under HOME, and /tmp is used for temporary files.
TEST_F(ShellFolderTest, RelativeEnvironmentFoldersAreIgnored) {
    const ScopedEnv noPrefix("ECRTL40_PREFIX", "");
    const ScopedEnv home("HOME", sandbox.root().c_str());
    const ScopedEnv data("XDG_DATA_HOME", "data");
    const ScopedEnv docs("XDG_DOCUMENTS_DIR", "docs");
    const ScopedEnv config("XDG_CONFIG_HOME", "config");
    const ScopedEnv tmp("TMPDIR", "tmp");
    EXPECT_EQ(platform::shellFolder(ShellFolder::LocalAppData), sandbox.root() / ".local/share");
    EXPECT_EQ(platform::shellFolder(ShellFolder::Personal), sandbox.root() / "Documents");
    EXPECT_EQ(platform::registry::hivePath(Hive::CurrentUser),
              sandbox.root() / ".config/ecrtl40/user.reg");
    EXPECT_EQ(platform::systemTempFolder(), fs::path("/tmp"));
}

// With a relative HOME and an empty XDG_CONFIG_HOME there is no user hive, so writes, reads and
// keyExists all fail.
TEST_F(ShellFolderTest, UserHiveWithoutAFolderOfTheUserIsUnavailable) {
    const ScopedEnv noPrefix("ECRTL40_PREFIX", "");
    const ScopedEnv home("HOME", "relative-home");
    const ScopedEnv config("XDG_CONFIG_HOME", "");
    ASSERT_TRUE(platform::registry::hivePath(Hive::CurrentUser).empty());
    EXPECT_FALSE(platform::registry::writeString(Hive::CurrentUser, "SOFTWARE\\X", "v", "1"));
    EXPECT_FALSE(platform::registry::readValue(Hive::CurrentUser, "SOFTWARE\\X", "v"));
    EXPECT_FALSE(platform::registry::keyExists(Hive::CurrentUser, "SOFTWARE\\X"));
}

}  // namespace
