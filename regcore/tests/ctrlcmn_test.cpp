/*
 * Pins down CCtrlCmn through its results: INI reads and writes on a sandbox file, key listing
 * across growing buffers, joining and splitting comma lists of strings and numbers, and folder and
 * path helpers. The INI fixture writes its file directly and then compares what the class returns.
 * Writes are read back through platform::profile::readString, so they are judged by a second
 * reader. Tests that change the current folder restore it before asserting, so a failed
 * expectation cannot leave the process in the sandbox.
 */
#include "regcore/CCtrlCmn.h"

#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class CtrlCmnIniTest : public testsupport::SandboxTest {
protected:
    std::string ini() const { return (sandbox.root() / "test.ini").string(); }
    void write(std::string_view text) const { testsupport::Sandbox::writeFile(ini(), text); }

    // "[S]" with `count` keys "K%05d=v" in file order.
    void writeManyKeys(int count) const {
        std::string text = "[S]\n";
        char key[16];
        for (int i = 0; i < count; ++i) {
            // %05d gives six-character names such as K00042, which the buffer-size cases below
            // count on. Sixteen bytes hold a name and its terminator.
            std::snprintf(key, sizeof key, "K%05d", i);
            text += std::string(key) + "=v\n";
        }
        // A second section after [S] checks that listing stops at the end of the section.
        text += "[T]\nother=1\n";
        write(text);
    }

    CCtrlCmn ctrl;
};

TEST_F(CtrlCmnIniTest, GetIniFileStringTellsPresentValuesOnly) {
    // The blanks around "some text" are trimmed off the value. "empty" is present but holds no
    // text.
    write("[A]\nfull = some text \nempty=\n");
    std::string out = "stale";
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "A", "full", out), 1);
    EXPECT_EQ(out, "some text");

    out = "stale";
    // An empty value counts as absent: the call returns 0 and clears the output instead of leaving
    // it stale.
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "A", "empty", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "A", "missing", out), 0);
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "B", "full", out), 0);
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "A", nullptr, out), 0);
    EXPECT_EQ(ctrl.GetIniFileString(ini(), nullptr, "full", out), 0);
    EXPECT_EQ(ctrl.GetIniFileString((sandbox.root() / "none.ini").string(), "A", "full", out), 0);
    // After all the failing calls the output is still empty, not the earlier stale text.
    EXPECT_EQ(out, "");
}

TEST_F(CtrlCmnIniTest, LongValueIsCutTo2047Characters) {
    write("[A]\nlong=" + std::string(5000, 'v') + "\n");
    std::string out;
    EXPECT_EQ(ctrl.GetIniFileString(ini(), "A", "long", out), 1);
    // A 5000-character value comes back as its first 2047 characters.
    EXPECT_EQ(out, std::string(2047, 'v'));
}

TEST_F(CtrlCmnIniTest, GetIniFileValueConvertsLikeAtoi) {
    write("[A]\nn=12abc\nneg= -4\ntext=abc\nempty=\n");
    int value = 99;
    EXPECT_EQ(ctrl.GetIniFileValue(ini(), "A", "n", &value), 1);
    // Only the leading digits count: "12abc" gives 12, the blank before -4 is skipped, and "abc"
    // gives 0. "abc" still returns 1 because a value is present.
    EXPECT_EQ(value, 12);
    EXPECT_EQ(ctrl.GetIniFileValue(ini(), "A", "neg", &value), 1);
    EXPECT_EQ(value, -4);
    EXPECT_EQ(ctrl.GetIniFileValue(ini(), "A", "text", &value), 1);
    EXPECT_EQ(value, 0);
    value = 99;
    // Only an empty value returns 0, and it also sets the output to 0 instead of leaving 99.
    EXPECT_EQ(ctrl.GetIniFileValue(ini(), "A", "empty", &value), 0);
    EXPECT_EQ(value, 0);
    // A null output pointer gives 0.
    EXPECT_EQ(ctrl.GetIniFileValue(ini(), "A", "n", nullptr), 0);
}

TEST_F(CtrlCmnIniTest, WritesCreateFileAndSectionAndDeleteKeysAndSections) {
    const std::string path = (sandbox.root() / "new.ini").string();
    // new.ini does not exist yet, so the first write creates both the file and section A.
    EXPECT_EQ(ctrl.SetIniFileString(path, "A", "s", "hello"), 1);
    EXPECT_EQ(ctrl.SetIniFileValue(path, "A", "n", -5), 1);
    EXPECT_EQ(ctrl.SetIniFileValue(path, "B", "n", 7), 1);
    EXPECT_EQ(platform::profile::readString(path, "A", "s"), "hello");
    // SetIniFileValue stores the number as its decimal text, so -5 reads back as "-5".
    EXPECT_EQ(platform::profile::readString(path, "A", "n"), "-5");

    EXPECT_EQ(ctrl.DelScrOrKeyIniFile(path, "A", "s"), 1);
    EXPECT_EQ(platform::profile::readString(path, "A", "s"), std::nullopt);
    EXPECT_EQ(platform::profile::readString(path, "A", "n"), "-5");
    // A null key deletes the whole section A, while section B stays as it was.
    EXPECT_EQ(ctrl.DelScrOrKeyIniFile(path, "A", nullptr), 1);
    EXPECT_EQ(platform::profile::readString(path, "A", "n"), std::nullopt);
    EXPECT_EQ(platform::profile::readString(path, "B", "n"), "7");

    // A null key or value never deletes anything through the setters.
    EXPECT_EQ(ctrl.SetIniFileString(path, "B", nullptr, "x"), 0);
    EXPECT_EQ(ctrl.SetIniFileString(path, "B", "n", nullptr), 0);
    EXPECT_EQ(platform::profile::readString(path, "B", "n"), "7");
}

TEST_F(CtrlCmnIniTest, KeyListInFileOrder) {
    // Comment lines and lines without '=' are not keys. "c", whose value is empty, still is one.
    write("[S]\nb=1\na=2\n; comment\nnoequals\nc=\n[T]\nx=1\n");
    Strings list{"stale"};
    EXPECT_EQ(ctrl.GetIniFileKeyList(ini(), "S", list), 1);
    EXPECT_EQ(list, (Strings{"b", "a", "c"}));
    // An unknown section clears the list. The return value of this call is not checked.
    ctrl.GetIniFileKeyList(ini(), "missing", list);
    EXPECT_TRUE(list.empty());
}

// Key names of 6 characters take 7 bytes each in the list: 292 keys fill the
// first buffer of 2048 bytes, 293 do not; 1462 fit in 10240 bytes, 1463 not.
TEST_F(CtrlCmnIniTest, KeyListBeyondTheFirstBuffersListsEveryKey) {
    // Each count sits on one side of a buffer limit named above, and 3000 and 14000 go past the
    // second buffer.
    for (const int count : {292, 293, 1462, 1463, 3000, 14000}) {
        writeManyKeys(count);
        Strings list;
        ctrl.GetIniFileKeyList(ini(), "S", list);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(count)) << count << " keys";
        EXPECT_EQ(list.front(), "K00000");
        char last[16];
        std::snprintf(last, sizeof last, "K%05d", count - 1);
        EXPECT_EQ(list.back(), last);
    }
}

TEST_F(CtrlCmnIniTest, KeyListLargerThanTheLastBufferIsCutThere) {
    // 16000 names of 7 bytes each make 112000 bytes, more than the last buffer of 102400 bytes.
    writeManyKeys(16000);  // 112,000 bytes of names
    Strings list;
    EXPECT_EQ(ctrl.GetIniFileKeyList(ini(), "S", list), 1);
    // 14628 whole names fit in 102400 bytes; a cut piece of the next may follow.
    ASSERT_GE(list.size(), 14628u);
    EXPECT_LE(list.size(), 14629u);
    // 14628 names of 7 bytes take 102396 bytes, which leaves 4 bytes, so at most one cut piece can
    // follow the last whole name.
    EXPECT_EQ(list[14627], "K14627");
}

// --- Lists -----------------------------------------------------------------------

TEST(CtrlCmnListTest, Joining) {
    CCtrlCmn ctrl;
    std::string out = "x";
    // A third argument of 1 appends a comma after the item and 0 does not. The text already in out
    // is kept, so "x" starts the result, and a null string adds nothing.
    ctrl.CmbCSVAddStr("a", out, 1);
    ctrl.CmbCSVAddVal(-3, out, 1);
    ctrl.CmbCSVAddVal(4, out, 0);
    ctrl.CmbCSVAddStr(nullptr, out, 0);
    EXPECT_EQ(out, "xa,-3,4");

    const std::vector<uint32_t> dwords{1, 0xFFFFFFFFu, 3};
    // CmbCSVDWord replaces out instead of appending, and prints the values as signed, so
    // 0xFFFFFFFF appears as -1.
    ctrl.CmbCSVDWord(&dwords, out);
    EXPECT_EQ(out, "1,-1,3");
    const std::vector<uint16_t> words{0, 65535};
    ctrl.CmbCSVWord(&words, out);
    EXPECT_EQ(out, "0,65535");
    const std::vector<uint32_t> none;
    // An empty vector gives an empty string, and a null vector also clears "x" to an empty string.
    ctrl.CmbCSVDWord(&none, out);
    EXPECT_EQ(out, "");
    out = "x";
    ctrl.CmbCSVWord(nullptr, out);
    EXPECT_EQ(out, "");
}

struct DivideCase {
    const char* text;
    const char* separator;
    Strings parts;
};

TEST(CtrlCmnListTest, DivideStringSplitsAtEverySeparator) {
    // Each separator splits the text, so n separators give n+1 parts, including empty parts at
    // either end. Quotes get no special treatment. An empty or null separator leaves the text
    // whole, and null text gives one empty part.
    const DivideCase cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"3,,7", ",", {"3", "", "7"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {"", ",", {""}},
        {nullptr, ",", {""}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:b", "::", {"a:b"}},
        {"\"x,y\"", ",", {"\"x", "y\""}},
        {"a,b", "", {"a,b"}},
        {"a,b", nullptr, {"a,b"}},
    };
    CCtrlCmn ctrl;
    for (const DivideCase& c : cases) {
        // Starting from "stale" shows that the output is replaced, not appended to.
        Strings out{"stale"};
        ctrl.DivideString(c.text, c.separator, out);
        EXPECT_EQ(out, c.parts) << (c.text ? c.text : "(null)");
    }
}

TEST(CtrlCmnListTest, DividedNumbers) {
    CCtrlCmn ctrl;
    std::vector<uint32_t> dwords{42};
    // An empty field becomes 0.
    ctrl.DivCSVDWord("3,,7", dwords);
    EXPECT_EQ(dwords, (std::vector<uint32_t>{3, 0, 7}));
    // -1 wraps to 0xFFFFFFFF and "12x" reads as 12. The earlier {3, 0, 7} is replaced, not
    // extended.
    ctrl.DivCSVDWord("-1, 12x", dwords);
    EXPECT_EQ(dwords, (std::vector<uint32_t>{0xFFFFFFFFu, 12}));

    std::vector<uint16_t> words{42};
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464. The trailing comma adds a 0.
    ctrl.DivCSVWord("70000,1,", words);
    EXPECT_EQ(words, (std::vector<uint16_t>{4464, 1, 0}));

    Strings strings;
    ctrl.DivCSVString("a,b,", strings);
    EXPECT_EQ(strings, (Strings{"a", "b", ""}));
}

TEST(CtrlCmnListTest, ValueInArray) {
    CCtrlCmn ctrl;
    const std::vector<uint32_t> dwords{3, 7, 0xFFFFFFFFu};
    // The type of the value picks the overload: unsigned long for the 32-bit vector, unsigned
    // short for the 16-bit one.
    EXPECT_EQ(ctrl.ChechValInArray(&dwords, 7ul), 1);
    EXPECT_EQ(ctrl.ChechValInArray(&dwords, 0xFFFFFFFFul), 1);
    EXPECT_EQ(ctrl.ChechValInArray(&dwords, 8ul), 0);
    const std::vector<uint16_t> words{1, 65535};
    EXPECT_EQ(ctrl.ChechValInArray(&words, static_cast<unsigned short>(65535)), 1);
    EXPECT_EQ(ctrl.ChechValInArray(&words, static_cast<unsigned short>(2)), 0);
    // A null vector gives 0 rather than a match.
    EXPECT_EQ(ctrl.ChechValInArray(static_cast<const std::vector<uint32_t>*>(nullptr), 1ul), 0);
}

// --- Files and folders ----------------------------------------------------------

class CtrlCmnFolderTest : public testsupport::SandboxTest {
protected:
    std::string at(const std::string& relative) const {
        // Joins with '/' as plain text, so the separators in `relative`, doubled or trailing ones
        // included, reach the class exactly as written.
        return sandbox.root().string() + "/" + relative;
    }
    CCtrlCmn ctrl;
};

TEST_F(CtrlCmnFolderTest, CheckExistDirIgnoresTrailingSeparators) {
    fs::create_directories(at("dir"));
    testsupport::Sandbox::writeFile(at("file"), "x");
    EXPECT_EQ(ctrl.CheckExistDir(at("dir").c_str()), 1);
    // Trailing runs of '/' or '\\' are ignored. A file or a missing path gives 0, and "/" itself
    // counts as a folder.
    EXPECT_EQ(ctrl.CheckExistDir(at("dir///").c_str()), 1);
    EXPECT_EQ(ctrl.CheckExistDir(at("dir\\\\").c_str()), 1);
    EXPECT_EQ(ctrl.CheckExistDir(at("file").c_str()), 0);
    EXPECT_EQ(ctrl.CheckExistDir(at("none").c_str()), 0);
    EXPECT_EQ(ctrl.CheckExistDir("/"), 1);
    EXPECT_EQ(ctrl.CheckExistDir(""), 0);
    EXPECT_EQ(ctrl.CheckExistDir(nullptr), 0);
}

TEST_F(CtrlCmnFolderTest, CreateOneDirCreatesEveryMissingFolder) {
    fs::create_directories(at("A"));
    EXPECT_EQ(ctrl.CreateOneDir(at("A/B/C").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(at("A/B/C")));

    // Both separators, doubled and trailing ones.
    EXPECT_EQ(ctrl.CreateOneDir(at("X\\Y//Z\\").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(at("X/Y/Z")));

    // Existing folders are fine.
    EXPECT_EQ(ctrl.CreateOneDir(at("A/B/C").c_str()), 1);
}

TEST_F(CtrlCmnFolderTest, CreateOneDirStopsAtTheFirstFailure) {
    testsupport::Sandbox::writeFile(at("F"), "a file in the way");
    // F is a file, so making F/B fails and nothing below it is created.
    EXPECT_EQ(ctrl.CreateOneDir(at("F/B/C").c_str()), 0);
    EXPECT_FALSE(fs::exists(at("F/B")));
    EXPECT_EQ(ctrl.CreateOneDir(""), 0);
    EXPECT_EQ(ctrl.CreateOneDir(nullptr), 0);
}

TEST_F(CtrlCmnFolderTest, CreateOneDirOnARelativePath) {
    const fs::path saved = fs::current_path();
    // The current folder is restored before any assertion, so a failure cannot leave it changed.
    fs::current_path(sandbox.root());
    const int result = ctrl.CreateOneDir("r1/r2");
    fs::current_path(saved);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(fs::is_directory(sandbox.root() / "r1" / "r2"));
}

TEST(CtrlCmnPathTest, FolderFromFullPath) {
    struct Case {
        const char* path;
        const char* folder;
        int result;
    };
    // The folder is everything before the last separator of either kind, and a trailing separator
    // is dropped, as with "dir\\". A bare name, a name directly under "/", or null gives 0 and an
    // empty result.
    const Case cases[] = {
        {"C:\\data\\file.txt", "C:\\data", 1},
        {"/srv/data/file.txt", "/srv/data", 1},
        {"/srv\\mixed/file", "/srv\\mixed", 1},
        {"dir\\", "dir", 1},
        {"file.txt", "", 0},
        {"/file", "", 0},
        {nullptr, "", 0},
    };
    CCtrlCmn ctrl;
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(ctrl.GetFolderFromFullPath(c.path, out), c.result);
        EXPECT_EQ(out, c.folder);
    }
}

TEST_F(CtrlCmnFolderTest, ExistFilePathIsTheCurrentOrTheProgramFolder) {
    testsupport::Sandbox::writeFile(at("here.txt"), "x");
    const fs::path saved = fs::current_path();
    fs::current_path(sandbox.root());
    std::string found;
    std::string notFound;
    std::string empty;
    // All three lookups run inside the sandbox, and the current folder is restored before any
    // assertion.
    const int r1 = ctrl.GetExistFilePath("here.txt", found);
    const int r2 = ctrl.GetExistFilePath("missing.txt", notFound);
    const int r3 = ctrl.GetExistFilePath("", empty);
    fs::current_path(saved);

    char exe[4096];
    // The program's own folder comes from /proc/self/exe, which ties this test to Linux.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string exeFolder =
        fs::path(std::string(exe, static_cast<std::size_t>(n))).parent_path().string();
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(fs::path(found), sandbox.root());
    EXPECT_EQ(r2, 1);
    // A file not found in the current folder still returns 1, with the program's folder as the
    // result. An empty name gets the same answer.
    EXPECT_EQ(notFound, exeFolder);
    EXPECT_EQ(r3, 1);
    EXPECT_EQ(empty, exeFolder);
}

}  // namespace
