/*
 * Tests the file-backed registry: each hive is a file in the sandbox holding typed string and
 * DWORD values under backslash-separated keys. Key and value names match without regard to case,
 * and string values must come back byte for byte. A damaged hive reads as missing and a later
 * write repairs it. Reads must notice a hive replaced or removed outside the API, and two
 * processes writing at once must both keep their values.
 */
#include "platform/registry.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace platform::registry;
using testsupport::Sandbox;

// Key path used by most tests, written with backslash separators.
constexpr const char* kKey = "SOFTWARE\\Orven\\ECRTL40\\SYSTEM";

class RegistryTest : public testsupport::SandboxTest {};

TEST_F(RegistryTest, HivesLiveInsideTheSandbox) {
    EXPECT_EQ(hivePath(Hive::LocalMachine), sandbox.root() / "registry" / "machine.reg");
    EXPECT_EQ(hivePath(Hive::CurrentUser), sandbox.root() / "registry" / "user.reg");
}

TEST_F(RegistryTest, TypedValuesRoundTripCaseInsensitively) {
    ASSERT_TRUE(writeString(Hive::CurrentUser, kKey, "CurrentStore", "001"));
    ASSERT_TRUE(
        writeDWord(Hive::CurrentUser, std::string(kKey) + "\\PGMEDIT", "Flags", 0xdeadbeef));
    // The key path is in lower case and the value name in upper case, yet both still find the
    // value written above.
    auto s = readValue(Hive::CurrentUser, "software\\orven\\ecrtl40\\system", "CURRENTSTORE");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->type, ValueType::String);
    EXPECT_EQ(s->text, "001");
    auto d = readValue(Hive::CurrentUser, std::string(kKey) + "\\pgmedit", "flags");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type, ValueType::DWord);
    EXPECT_EQ(d->dword, 0xdeadbeefu);
    // A value written to CurrentUser must not show up under LocalMachine with the same text.
    EXPECT_FALSE(readValue(Hive::LocalMachine, kKey, "CurrentStore").has_value() &&
                 readValue(Hive::LocalMachine, kKey, "CurrentStore")->text == "001");
}

TEST_F(RegistryTest, StringsWithAnyBytesSurvive) {
    // Holds a quote, a backslash, CR and LF, a tab, a control byte, a high byte and a closing
    // bracket.
    const std::string nasty = "a\"b\\c\nd\re\tf\x01g\xe9]";
    ASSERT_TRUE(writeString(Hive::CurrentUser, kKey, "Nasty", nasty));
    EXPECT_EQ(readValue(Hive::CurrentUser, kKey, "Nasty")->text, nasty);
}

TEST_F(RegistryTest, KeysAndDeletion) {
    EXPECT_FALSE(keyExists(Hive::CurrentUser, kKey));
    ASSERT_TRUE(createKey(Hive::CurrentUser, kKey));
    EXPECT_TRUE(keyExists(Hive::CurrentUser, kKey));
    ASSERT_TRUE(writeString(Hive::CurrentUser, kKey, "X", "1"));
    ASSERT_TRUE(deleteValue(Hive::CurrentUser, kKey, "x"));
    EXPECT_FALSE(readValue(Hive::CurrentUser, kKey, "X"));
    // Deleting a value from a key that does not exist still succeeds, while a key name with a line
    // break is refused.
    EXPECT_TRUE(deleteValue(Hive::CurrentUser, "No\\Such\\Key", "X"));
    EXPECT_FALSE(writeString(Hive::CurrentUser, "bad\nkey", "X", "1"));
}

TEST_F(RegistryTest, DamagedHiveReadsAsMissingAndIsRepairedByAWrite) {
    // The first case gives its length 10 so that its leading NUL is kept. The other two are an
    // unclosed section header and a string and dword that cannot be parsed.
    for (std::string_view damage :
         {std::string_view("\x00\x01\x02garbage", 10), std::string_view("[SOFTWARE\\Orven"),
          std::string_view("[K]\n\"X\"=sz:\"unterminated\n\"Y\"=dword:zz\n")}) {
        Sandbox::writeFile(hivePath(Hive::CurrentUser), damage);
        EXPECT_FALSE(readValue(Hive::CurrentUser, "K", "X"));
        EXPECT_FALSE(readValue(Hive::CurrentUser, "K", "Y"));
        ASSERT_TRUE(writeString(Hive::CurrentUser, "K", "Z", "ok"));
        EXPECT_EQ(readValue(Hive::CurrentUser, "K", "Z")->text, "ok");
    }
}

// Reads come from a parse kept per hive; what another program writes (always
// by replacing the file) or removes must be seen by the very next read.
TEST_F(RegistryTest, ReadsSeeAHiveReplacedOrRemovedBehindTheirBack) {
    const auto path = hivePath(Hive::CurrentUser);
    ASSERT_TRUE(writeString(Hive::CurrentUser, kKey, "V", "aaaa"));
    EXPECT_EQ(readValue(Hive::CurrentUser, kKey, "V")->text, "aaaa");

    std::string text = Sandbox::readFile(path);
    // The replacement has the same size and arrives through rename, as another program would write
    // it.
    text.replace(text.find("aaaa"), 4, "bbbb");  // same size
    const auto replacement = path.string() + ".new";
    Sandbox::writeFile(replacement, text);
    std::filesystem::rename(replacement, path);
    EXPECT_EQ(readValue(Hive::CurrentUser, kKey, "V")->text, "bbbb");

    std::filesystem::remove(path);
    EXPECT_FALSE(readValue(Hive::CurrentUser, kKey, "V"));
    EXPECT_FALSE(keyExists(Hive::CurrentUser, kKey));
}

// The parent and the forked child each write 40 values into one key, so 80 names at the end show
// that no value was lost. The child reports a failed write through _exit(1).
TEST_F(RegistryTest, TwoProcessesWritingAtOnceBothKeepTheirValues) {
    constexpr int kValues = 40;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    const bool isChild = child == 0;
    for (int i = 0; i < kValues; ++i) {
        std::string name = (isChild ? "child" : "parent") + std::to_string(i);
        if (!writeString(Hive::CurrentUser, kKey, name, "v") && isChild) _exit(1);
    }
    if (isChild) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(valueNames(Hive::CurrentUser, kKey).size(), 2u * kValues);
}

}  // namespace
