/*
 * Tests the INI-style profile functions from platform/profile against raw file text in the
 * sandbox. Each test writes the text with writeRaw, then calls a lookup (GetPrivateProfileStringA,
 * GetPrivateProfileIntA, sectionNames, keyNames), an edit (write, Batch) or a View snapshot.
 * Results are checked either as returned strings or as the exact bytes left in the file. Several
 * tests change or remove the file outside the API between reads, so any cached parse must notice
 * the change. One test forks a second process so that two writers add keys to one file at the same
 * time.
 */
#include "platform/profile.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform::profile;
using testsupport::Sandbox;

class ProfileTest : public testsupport::SandboxTest {
protected:
    std::string path() const { return (sandbox.root() / "test.ini").string(); }
    void writeRaw(std::string_view text) const { Sandbox::writeFile(path(), text); }
    std::string raw() const { return Sandbox::readFile(path()); }
    // Reads into a 256-byte buffer, which is large enough for every value used here. The default
    // "#" never occurs as a real value, so an answer of "#" means the section or key was not
    // found.
    std::string get(const char* section, const char* key, const char* def = "#") const {
        char buffer[256];
        GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, path().c_str());
        return buffer;
    }
};

// One table row: the name becomes the test's suffix through the lambda at the end of the
// instantiation, and the other fields are the file text, the lookup and the expected answer.
struct ReadCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, ReadsValueLikeTheWindowsFunctions) {
    writeRaw(GetParam().file);
    EXPECT_EQ(get(GetParam().section, GetParam().key), GetParam().expected);
}

// Examples of the rules: in onePairOnly only the outer pair of quotes is removed, so ""x"" reads
// as "x". In firstSectionWins only the first [A] is searched, so j from the second [A] gives the
// default. In binaryGarbage the NUL inside the string literal ends the file text early.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
        ReadCase{"caseInsensitive", "[Config]\nUserMode=1\n", "CONFIG", "USERMODE", "1"},
        ReadCase{"trimmed", "[A]\n  k  =   v w  \n", "A", "k", "v w"},
        ReadCase{"doubleQuotesRemoved", "[A]\nk=\" padded \"\n", "A", "k", " padded "},
        ReadCase{"singleQuotesRemoved", "[A]\nk='x'\n", "A", "k", "x"},
        ReadCase{"onePairOnly", "[A]\nk=\"\"x\"\"\n", "A", "k", "\"x\""},
        ReadCase{"unbalancedQuoteKept", "[A]\nk=\"x\n", "A", "k", "\"x"},
        ReadCase{"firstKeyWins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        ReadCase{"firstSectionWins", "[A]\nk=1\n[A]\nk=2\nj=3\n", "A", "j", "#"},
        ReadCase{"missingKeyGivesDefault", "[A]\nk=1\n", "A", "x", "#"},
        ReadCase{"missingSection", "[A]\nk=1\n", "B", "k", "#"},
        ReadCase{"keyBeforeAnySectionIgnored", "k=1\n[A]\n", "A", "k", "#"},
        ReadCase{"commentSkipped", "[A]\n;k=1\n", "A", ";k", "#"},
        ReadCase{"emptyValue", "[A]\nk=\n", "A", "k", ""},
        ReadCase{"valueWithEquals", "[A]\nk=a=b\n", "A", "k", "a=b"},
        ReadCase{"noFinalLineBreak", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"sectionWithBlanks", "[ A ]\nk=v\n", "A", "k", "v"},
        ReadCase{"binaryGarbage", "\x01\xff[A]\x00\nk=v\n", "A", "k", "#"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file present the default is returned with its trailing blanks removed, and a null
// default gives an empty string.
TEST_F(ProfileTest, MissingFileGivesDefaultWithTrailingBlanksRemoved) {
    EXPECT_EQ(get("A", "k", "def  "), "def");
    EXPECT_EQ(get("A", "k", nullptr), "");
}

// With a 4-byte buffer "abcdef" is cut to 3 characters plus the terminator, and the returned count
// is 3.
TEST_F(ProfileTest, ValueThatDoesNotFitIsCutToSizeMinusOne) {
    writeRaw("[A]\nk=abcdef\n");
    char buffer[4];
    EXPECT_EQ(GetPrivateProfileStringA("A", "k", "", buffer, sizeof buffer, path().c_str()), 3u);
    EXPECT_STREQ(buffer, "abc");
}

// With the key name null the answer is the list of key names. "alpha\0beta\0" is 11 bytes plus a
// final NUL. In the 8-byte buffer "alpha\0" takes 6 bytes and "beta" does not fit, so n is 6 and
// bytes 6 and 7 are both NUL.
TEST_F(ProfileTest, KeyListIsZeroSeparatedAndCutWithSizeMinusTwo) {
    writeRaw("[A]\nalpha=1\nbeta=2\n");
    char buffer[64];
    uint32_t n = GetPrivateProfileStringA("A", nullptr, "", buffer, sizeof buffer, path().c_str());
    ASSERT_EQ(n, 11u);
    EXPECT_EQ(std::string(buffer, n + 1), std::string("alpha\0beta\0\0", 12));

    char small[8];
    n = GetPrivateProfileStringA("A", nullptr, "", small, sizeof small, path().c_str());
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(small[6], '\0');
    EXPECT_EQ(small[7], '\0');
}

TEST_F(ProfileTest, SectionList) {
    writeRaw("[A]\n[B]\nx=1\n");
    EXPECT_EQ(sectionNames(path()), (std::vector<std::string>{"A", "B"}));
}

// Parsing stops at the first character that is not a digit (42abc gives 42), and a 0x prefix is
// read as hex. -7 comes back as an unsigned bit pattern. Both an empty value and a missing key
// give the default 5.
TEST_F(ProfileTest, IntegerValues) {
    writeRaw("[A]\nn=42abc\nneg=-7\nhex=0x1F\nempty=\n");
    EXPECT_EQ(GetPrivateProfileIntA("A", "n", 5, path().c_str()), 42u);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("A", "neg", 5, path().c_str())), -7);
    EXPECT_EQ(GetPrivateProfileIntA("A", "hex", 5, path().c_str()), 31u);
    EXPECT_EQ(GetPrivateProfileIntA("A", "empty", 5, path().c_str()), 5u);
    EXPECT_EQ(GetPrivateProfileIntA("A", "missing", 5, path().c_str()), 5u);
}

// A new file or section is written with CRLF line ends.
TEST_F(ProfileTest, WriteCreatesFileAndSection) {
    ASSERT_TRUE(write(path(), "CONFIG", "USERMODE", "1"));
    EXPECT_EQ(raw(), "[CONFIG]\r\nUSERMODE=1\r\n");
    ASSERT_TRUE(write(path(), "OTHER", "k", "v"));
    EXPECT_EQ(raw(), "[CONFIG]\r\nUSERMODE=1\r\n[OTHER]\r\nk=v\r\n");
}

// Section "a" and key "TWO" match [A] and Two, and the key keeps its stored spelling. A new key
// goes after the last key of its section, before the blank line, and the file's LF line ends and
// comments are kept.
TEST_F(ProfileTest, WriteKeepsEveryOtherLineAndComment) {
    writeRaw("; header\n[A]\nOne = 1 ; note\nTwo=2\n\n[B]\nx=y\n");
    ASSERT_TRUE(write(path(), "a", "TWO", "22"));
    EXPECT_EQ(raw(), "; header\n[A]\nOne = 1 ; note\nTwo=22\n\n[B]\nx=y\n");
    ASSERT_TRUE(write(path(), "A", "Three", "3"));
    EXPECT_EQ(raw(), "; header\n[A]\nOne = 1 ; note\nTwo=22\nThree=3\n\n[B]\nx=y\n");
}

// Deleting a section that does not exist still counts as success.
TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
    writeRaw("[A]\nk=1\nj=2\n[B]\nx=y\n[C]\nz=1\n");
    ASSERT_TRUE(write(path(), "A", "k", nullptr));
    EXPECT_EQ(raw(), "[A]\nj=2\n[B]\nx=y\n[C]\nz=1\n");
    ASSERT_TRUE(write(path(), "B", nullptr, nullptr));
    EXPECT_EQ(raw(), "[A]\nj=2\n[C]\nz=1\n");
    EXPECT_TRUE(write(path(), "missing", nullptr, nullptr));
}

// A value with a line break is refused and leaves the file byte for byte as it was. A file whose
// folder is missing cannot be written.
TEST_F(ProfileTest, WriteRefusesLineBreaksAndUnreadableTargets) {
    writeRaw("[A]\nk=1\n");
    EXPECT_FALSE(write(path(), "A", "k", "two\nlines"));
    EXPECT_EQ(raw(), "[A]\nk=1\n");
    EXPECT_FALSE(write((sandbox.root() / "no" / "folder.ini").string(), "A", "k", "v"));
}

TEST_F(ProfileTest, CachedReadSeesChangesMadeBehindItsBack) {
    writeRaw("[A]\nk=1\n");
    EXPECT_EQ(get("A", "k"), "1");
    writeRaw("[A]\nk=2\n");  // same size, same second: only the notification tells
    EXPECT_EQ(get("A", "k"), "2");
    // Once the file is removed the next read gives the default, and a recreated file is read
    // afresh.
    std::filesystem::remove(path());
    EXPECT_EQ(get("A", "k"), "#");
    writeRaw("[A]\nk=3\n");
    EXPECT_EQ(get("A", "k"), "3");
}

TEST_F(ProfileTest, CachedReadOfASettledFileSeesARewriteInPlace) {
    // A file last changed more than the racy span before its parse is kept
    // without a watch: its stamps alone must show the rewrite.
    writeRaw("[A]\nk=1\n");
    // Sleeps so that the file's last change lies well before the next parse, which puts the file
    // in the settled case described above.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    EXPECT_EQ(get("A", "k"), "1");
    writeRaw("[A]\nk=2\n");  // same size, same file
    EXPECT_EQ(get("A", "k"), "2");
}

// The parent and the forked child each add 40 keys to one section. Finding all 80 keys at the end
// shows that neither writer replaced the file with a copy missing the other's keys.
TEST_F(ProfileTest, ConcurrentWritersFromTwoProcessesKeepEveryKey) {
    constexpr int kKeys = 40;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    const bool isChild = child == 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = (isChild ? "child" : "parent") + std::to_string(i);
        // The child reports a failed write through its exit code; _exit ends it without running
        // exit handlers or the destructors of the state copied from the parent.
        if (!write(path(), "S", key.c_str(), "v") && isChild) _exit(1);
    }
    if (isChild) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(keyNames(path(), "S").size(), 2u * kKeys);
}

}  // namespace

namespace {

// Batch stages its edits and writes the file only on commit. A refused edit (line break in the
// value) does not drop the edits that were accepted.
TEST_F(ProfileTest, BatchAppliesEveryEditInOneReplacement) {
    writeRaw("[A]\r\nk=1\r\n");
    platform::profile::Batch batch(path());
    ASSERT_TRUE(batch.readable());
    EXPECT_TRUE(batch.write("A", "k", "2"));
    EXPECT_TRUE(batch.write("B", "x", "y"));
    EXPECT_FALSE(batch.write("B", "bad", "line\nbreak"));
    EXPECT_EQ(raw(), "[A]\r\nk=1\r\n");  // nothing written before commit
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(raw(), "[A]\r\nk=2\r\n[B]\r\nx=y\r\n");
    EXPECT_EQ(get("B", "x"), "y");
}

}  // namespace

namespace {

// A view answers from one parse: it keeps its answers while held, and the
// next view after a change (by this process or behind its back) is new.
TEST_F(ProfileTest, ViewAnswersFromOneParseAndANewViewSeesChanges) {
    // The section has a quoted value, a line with an empty key and a second k. keys() lists all
    // three in file order, and find() returns the first k with its quotes removed.
    writeRaw("[A]\r\nk=\"v 1\"\r\n=x\r\nk=second\r\n[B]\r\n");
    const View first = view(path());
    ASSERT_NE(first.find("a", "K"), nullptr);
    EXPECT_EQ(*first.find("a", "K"), "v 1");
    EXPECT_EQ(first.find("A", "missing"), nullptr);
    EXPECT_EQ(first.find("C", "k"), nullptr);
    ASSERT_NE(first.keys("A"), nullptr);
    EXPECT_EQ(*first.keys("A"), (std::vector<std::string>{"k", "", "k"}));
    EXPECT_EQ(first.sections(), (std::vector<std::string>{"A", "B"}));
    // A view taken while the file is unchanged shares the first view's identity.
    EXPECT_EQ(view(path()).identity(), first.identity());

    ASSERT_TRUE(write(path(), "A", "k", "changed"));
    const View second = view(path());
    EXPECT_NE(second.identity(), first.identity());
    EXPECT_EQ(*second.find("A", "k"), "changed");
    // A view already held keeps its old answer after the file changes.
    EXPECT_EQ(*first.find("A", "k"), "v 1");

    writeRaw("[A]\r\nk=behind\r\n");
    EXPECT_EQ(*view(path()).find("A", "k"), "behind");
    // A missing file gives a view with no sections.
    EXPECT_TRUE(view((sandbox.root() / "none.ini").string()).sections().empty());
}

}  // namespace
