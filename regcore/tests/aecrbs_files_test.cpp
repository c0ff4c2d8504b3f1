/*
 * Tests the file, folder, dynamic-library and memory helpers against a fresh sandbox folder for
 * each fixture test. FilesTest roots every relative path at the sandbox and builds one sample
 * tree. That tree holds files at several depths, an empty folder, a hidden folder and a hidden
 * file. The list functions write relative paths one per line into a list file, which the tests
 * read back as sets or, for folders, check for order. The copy, delete and attribute tests also
 * pin down how links, trailing separators and partial failures are treated, and that no list file
 * is left in the sandbox's tmp folder.
 */
#include "regcore/aecrbs_base.h"

#include "testsupport/Sandbox.h"
#include "testsupport/SystemHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

class FilesTest : public testsupport::SandboxTest {
protected:
    // Gives the absolute path as a string so it can be passed to the C functions.
    std::string path(const std::string& relative) const {
        return (sandbox.root() / relative).string();
    }
    void write(const std::string& relative, const std::string& contents) const {
        Sandbox::writeFile(sandbox.root() / relative, contents);
    }
    // std::getline drops each newline, so a final newline yields no empty last entry.
    std::vector<std::string> lines(const std::string& relative) const {
        std::istringstream in(Sandbox::readFile(sandbox.root() / relative));
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    // The tree operations leave no list file behind.
    void expectNoListFiles() const {
        // Only this one folder is inspected; if it was never created there is nothing to report.
        const fs::path tmp = sandbox.root() / "tmp";
        if (!fs::exists(tmp)) return;
        for (const auto& entry : fs::directory_iterator(tmp)) {
            ADD_FAILURE() << "left behind: " << entry.path();
        }
    }
    // source/ with files at three depths, an empty folder, a hidden folder.
    void makeTree() const {
        write("source/top.txt", "top");
        write("source/a/one.txt", "1");
        // Holds a NUL and control bytes, so copies must be byte-exact.
        write("source/a/b/two.bin", std::string("\0\x01\x02", 3));
        write("source/a/b/c/three.txt", "333");
        fs::create_directories(sandbox.root() / "source/empty");
        // A hidden folder, which the listing and copy tests expect to be skipped, unlike the
        // hidden file a/.dotfile that is kept.
        write("source/.hidden/secret.txt", "s");
        write("source/a/.dotfile", "dot");
    }
};

// Comparison ignores order and folds duplicate lines.
std::set<std::string> asSet(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}

TEST_F(FilesTest, CheckFileGivesSizeOrMinusOne) {
    write("f.txt", "12345");
    write("empty.txt", "");
    EXPECT_EQ(AecrbsCheckFile(path("f.txt").c_str()), 5);
    EXPECT_EQ(AecrbsCheckFile(path("empty.txt").c_str()), 0);
    EXPECT_EQ(AecrbsCheckFile(path("missing.txt").c_str()), -1);
    // A folder counts like a missing file.
    EXPECT_EQ(AecrbsCheckFile(sandbox.root().c_str()), -1);
    EXPECT_EQ(AecrbsCheckFile(nullptr), -1);
}

TEST_F(FilesTest, CopyFileHonoursTheFailIfExistsFlag) {
    write("from.txt", "new");
    write("to.txt", "old");
    // A flag of 1 with an existing target returns 0 and keeps the old contents.
    EXPECT_EQ(AecrbsCopyFile(path("from.txt").c_str(), path("to.txt").c_str(), 1), 0);
    EXPECT_EQ(Sandbox::readFile(path("to.txt")), "old");
    EXPECT_EQ(AecrbsCopyFile(path("from.txt").c_str(), path("to.txt").c_str(), 0), 1);
    EXPECT_EQ(Sandbox::readFile(path("to.txt")), "new");
    EXPECT_EQ(AecrbsCopyFile(path("from.txt").c_str(), path("fresh.txt").c_str(), 1), 1);
    // A missing source fails without creating the target.
    EXPECT_EQ(AecrbsCopyFile(path("missing").c_str(), path("x.txt").c_str(), 0), 0);
    EXPECT_FALSE(fs::exists(path("x.txt")));
}

TEST_F(FilesTest, DeleteFileSucceedsForMissingFilesAndFailsForFolders) {
    write("f.txt", "x");
    EXPECT_EQ(AecrbsDeleteFile(path("f.txt").c_str()), 1);
    EXPECT_FALSE(fs::exists(path("f.txt")));
    // Deleting a file that is already gone still reports success.
    EXPECT_EQ(AecrbsDeleteFile(path("f.txt").c_str()), 1);
    fs::create_directories(path("folder"));
    EXPECT_EQ(AecrbsDeleteFile(path("folder").c_str()), 0);  // after two retries
    EXPECT_TRUE(fs::exists(path("folder")));
}

TEST_F(FilesTest, LoadFileReturnsExactlyTheBytes) {
    // An embedded NUL and a CR LF pair show that nothing is translated and reading does not stop
    // at a zero byte.
    const std::string bytes("a\0b\r\n", 5);
    write("data.bin", bytes);
    size_t size = 0;
    void* block = AecrbsLoadFile(path("data.bin").c_str(), &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(static_cast<const char*>(block), size), bytes);
    AecrbsFree(block);

    write("empty.bin", "");
    // Preset, so the test sees the function overwrite it with 0.
    size = 99;
    block = AecrbsLoadFile(path("empty.bin").c_str(), &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 0u);
    // Even an empty file yields a block whose first byte is zero.
    EXPECT_EQ(static_cast<const char*>(block)[0], '\0');
    AecrbsFree(block);

    EXPECT_EQ(AecrbsLoadFile(path("missing").c_str(), &size), nullptr);
    // A failed load also zeroes the size.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(AecrbsLoadFile(sandbox.root().c_str(), nullptr), nullptr);
}

TEST_F(FilesTest, ExecuteFileHandsTheFileToTheDesktopOpener) {
    // A missing file returns 0 before anything is launched.
    EXPECT_EQ(AecrbsExecuteFile(path("missing.txt").c_str()), 0);

    // A stand-in opener first on the search path records what it was given.
    const std::string opened = path("opened.txt");
    // The script writes the argument to a .part file and renames it, so the polling below never
    // reads a half-written result.
    write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".part'\nmv '" + opened +
                              ".part' '" + opened + "'\n");
    // Makes the script executable.
    fs::permissions(path("bin/xdg-open"), fs::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Putting the sandbox bin folder first means this xdg-open is found before any system one.
    setenv("PATH", (path("bin") + ":" + savedPath).c_str(), 1);
    // The space in the name checks that the path reaches the opener as a single argument.
    write("doc file.txt", "x");
    const int result = AecrbsExecuteFile(path("doc file.txt").c_str());
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(result, 1);
    // The opener may run asynchronously, so the test polls up to 100 times at 50 ms, about five
    // seconds.
    for (int i = 0; i < 100 && !fs::exists(opened); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(opened));
    EXPECT_EQ(Sandbox::readFile(opened), path("doc file.txt"));
}

TEST_F(FilesTest, FindFileListsRelativePathsAndSkipsHiddenFolders) {
    makeTree();
    // The pipe is missing from the expected set, so only regular files are listed.
    ASSERT_TRUE(testsupport::makeFifo(path("source/a/pipe")));
    ASSERT_EQ(AecrbsFindFile(path("files.lst").c_str(), path("source").c_str()), 1);
    EXPECT_EQ(asSet(lines("files.lst")),
              (std::set<std::string>{"top.txt", "a/one.txt", "a/b/two.bin", "a/b/c/three.txt",
                                     "a/.dotfile"}));
    // A trailing separator on the folder changes nothing.
    ASSERT_EQ(AecrbsFindFile(path("files2.lst").c_str(), (path("source") + "/").c_str()), 1);
    EXPECT_EQ(asSet(lines("files2.lst")), asSet(lines("files.lst")));
}

TEST_F(FilesTest, FindDirectoryListsDeeperFoldersFirst) {
    makeTree();
    ASSERT_EQ(AecrbsFindDirectory(path("dirs.lst").c_str(), path("source").c_str()), 1);
    const auto listed = lines("dirs.lst");
    // The root itself and the hidden folder are left out.
    EXPECT_EQ(asSet(listed), (std::set<std::string>{"a", "a/b", "a/b/c", "empty"}));
    const auto at = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), name) - listed.begin();
    };
    // Only the nesting chain is checked; the position of sibling folders such as empty is free.
    EXPECT_LT(at("a/b/c"), at("a/b"));
    EXPECT_LT(at("a/b"), at("a"));
}

TEST_F(FilesTest, ListingOfAMissingFolderIsEmptyButAnUnwritableListFails) {
    // A missing folder gives success and an empty list.
    EXPECT_EQ(AecrbsFindFile(path("none.lst").c_str(), path("nowhere").c_str()), 1);
    EXPECT_TRUE(lines("none.lst").empty());
    write("plain", "x");
    // The list file's parent is a regular file, so the list cannot be created.
    EXPECT_EQ(AecrbsFindFile(path("plain/list.lst").c_str(), sandbox.root().c_str()), 0);
}

TEST_F(FilesTest, CopyDirectoryCopiesTheVisibleTree) {
    makeTree();
    // The target and its missing parent are created.
    ASSERT_EQ(AecrbsCopyDirectory(path("source").c_str(), path("copy/deep").c_str()), 1);
    EXPECT_EQ(Sandbox::readFile(path("copy/deep/top.txt")), "top");
    EXPECT_EQ(Sandbox::readFile(path("copy/deep/a/b/two.bin")), std::string("\0\x01\x02", 3));
    EXPECT_EQ(Sandbox::readFile(path("copy/deep/a/b/c/three.txt")), "333");
    EXPECT_EQ(Sandbox::readFile(path("copy/deep/a/.dotfile")), "dot");
    EXPECT_TRUE(fs::is_directory(path("copy/deep/empty")));
    // Hidden folders are not copied, and the hidden file above was.
    EXPECT_FALSE(fs::exists(path("copy/deep/.hidden")));
    expectNoListFiles();
}

TEST_F(FilesTest, CopyDirectoryOverwritesExistingFiles) {
    makeTree();
    write("copy/top.txt", "stale");
    // A target file that already exists is replaced.
    ASSERT_EQ(AecrbsCopyDirectory(path("source").c_str(), path("copy").c_str()), 1);
    EXPECT_EQ(Sandbox::readFile(path("copy/top.txt")), "top");
}

TEST_F(FilesTest, CopyDirectoryFailsForAMissingSource) {
    EXPECT_EQ(AecrbsCopyDirectory(path("nowhere").c_str(), path("copy").c_str()), 0);
    // A failed copy creates no target.
    EXPECT_FALSE(fs::exists(path("copy")));
}

TEST_F(FilesTest, CopyDirectoryFailsWhenATargetFolderCannotBeMade) {
    makeTree();
    // The target's parent is a regular file: nothing can be created there,
    // whatever the permissions of the user running the test.
    write("blocker", "x");
    EXPECT_EQ(AecrbsCopyDirectory(path("source").c_str(), path("blocker/copy").c_str()), 0);
    // A file in the target where the source has a folder stops the copy
    // half way; what was created stays.
    write("half/a/b", "in the way");
    EXPECT_EQ(AecrbsCopyDirectory(path("source").c_str(), path("half").c_str()), 0);
    EXPECT_EQ(Sandbox::readFile(path("half/a/b")), "in the way");
    // Folders made before the failure are not rolled back.
    EXPECT_TRUE(fs::is_directory(path("half/a")));
    expectNoListFiles();
}

TEST_F(FilesTest, CopyDirectoryFailsWhenAFileCannotBeCopied) {
    makeTree();
    // A folder where the source has a file makes that one copy fail.
    fs::create_directories(path("half/top.txt/inside"));
    EXPECT_EQ(AecrbsCopyDirectory(path("source").c_str(), path("half").c_str()), 0);
    // A folder in place of top.txt makes that file's copy fail and the result 0, yet the deepest
    // folder still exists.
    EXPECT_TRUE(fs::is_directory(path("half/a/b/c")));
    expectNoListFiles();
}

TEST_F(FilesTest, DeleteDirectoryRemovesTheTree) {
    makeTree();
    // Removed here so this test covers only the visible tree; the next test adds a hidden one.
    fs::remove_all(path("source/.hidden"));
    EXPECT_EQ(AecrbsDeleteDirectory(path("source").c_str()), 1);
    EXPECT_FALSE(fs::exists(path("source")));
    // Deleting a folder that is already gone still reports success.
    EXPECT_EQ(AecrbsDeleteDirectory(path("source").c_str()), 1);
    expectNoListFiles();
}

TEST_F(FilesTest, DeleteDirectoryRemovesHiddenFoldersToo) {
    makeTree();
    write("source/a/b/.keep/kept.txt", "k");
    EXPECT_EQ(AecrbsDeleteDirectory(path("source").c_str()), 1);
    EXPECT_FALSE(fs::exists(path("source")));
}

// Regression: the tree deletion never removed a link to a folder, so the
// folder holding it could not be removed; nor may it ever delete what a
// link leads to.
TEST_F(FilesTest, DeleteDirectoryRemovesLinksAsLinksAndLeavesTheirTargets) {
    makeTree();
    write("outside/canary.txt", "alive");
    write("outside/file.txt", "outside file");
    fs::create_directory_symlink(path("outside"), path("source/a/folder-link"));
    fs::create_symlink(path("outside/file.txt"), path("source/file-link"));
    fs::create_symlink(path("nowhere"), path("source/a/b/dangling"));
    EXPECT_EQ(AecrbsDeleteDirectory(path("source").c_str()), 1);
    // symlink_status does not follow links, so even a remaining or dangling link would count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("source"))));
    EXPECT_EQ(Sandbox::readFile(path("outside/canary.txt")), "alive");
    EXPECT_EQ(Sandbox::readFile(path("outside/file.txt")), "outside file");
}

TEST_F(FilesTest, DeleteDirectoryOfALinkRemovesTheLinkOnly) {
    write("outside/canary.txt", "alive");
    fs::create_directory_symlink(path("outside"), path("link"));
    EXPECT_EQ(AecrbsDeleteDirectory(path("link").c_str()), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("link"))));
    EXPECT_EQ(Sandbox::readFile(path("outside/canary.txt")), "alive");
}

// Regression: with a trailing separator (or "." or a name and "..") the
// link was resolved, and the deletion emptied the folder it leads to (and
// then failed on the link).
TEST_F(FilesTest, DeleteDirectoryOfALinkNamedWithATrailingSeparatorRemovesTheLinkOnly) {
    for (const char* suffix : {"/", "//", "/.", "/./", "/x/.."}) {
        SCOPED_TRACE(suffix);
        // Recreated on each pass because the previous pass removed the link.
        write("outside/canary.txt", "alive");
        write("outside/inner/deep.txt", "deep");
        fs::create_directory_symlink(path("outside"), path("link"));
        EXPECT_EQ(AecrbsDeleteDirectory((path("link") + suffix).c_str()), 1);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path("link"))));
        EXPECT_EQ(Sandbox::readFile(path("outside/canary.txt")), "alive");
        EXPECT_EQ(Sandbox::readFile(path("outside/inner/deep.txt")), "deep");
    }
}

TEST_F(FilesTest, DeleteDirectoryTakesTrailingSeparatorsButNeverARoot) {
    makeTree();
    EXPECT_EQ(AecrbsDeleteDirectory((path("source") + "/").c_str()), 1);
    EXPECT_FALSE(fs::exists(path("source")));
    // A network root names no folder of ours; it is refused, not reported
    // as deleted. (The root "/" itself is not tried here.)
    EXPECT_EQ(AecrbsDeleteDirectory("//nosuchserver/share/"), 0);

    // Nor the current folder, however it is named (tried inside the sandbox).
    write("cwd/canary.txt", "alive");
    const fs::path saved = fs::current_path();
    // Runs inside the sandbox, so any deletion of the current folder could touch only the canary's
    // folder.
    fs::current_path(path("cwd"));
    std::vector<int> results;
    for (const char* current : {".", "./", "sub/..", "./."})
        results.push_back(AecrbsDeleteDirectory(current));
    // The working folder is restored before any check runs.
    fs::current_path(saved);
    // All four spellings of the current folder are refused.
    EXPECT_EQ(results, std::vector<int>(4, 0));
    EXPECT_EQ(Sandbox::readFile(path("cwd/canary.txt")), "alive");
}

TEST_F(FilesTest, DeleteDirectoryRefusesAFile) {
    write("plain.txt", "x");
    // A plain file is refused and left in place.
    EXPECT_EQ(AecrbsDeleteDirectory(path("plain.txt").c_str()), 0);
    EXPECT_TRUE(fs::exists(path("plain.txt")));
}

TEST_F(FilesTest, DeleteDirectoryReportsWhatCannotBeRemoved) {
    // Skipped where permissions have no effect, since the expected failure depends on them.
    if (testsupport::ignoresFilePermissions()) GTEST_SKIP() << "permissions are not enforced";
    makeTree();
    // A folder without write permission keeps its entries, and so its parents.
    fs::permissions(path("source/a/b"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(AecrbsDeleteDirectory(path("source").c_str()), 0);
    fs::permissions(path("source/a/b"), fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(path("source/a/b/two.bin")));
    // The deletion carries on past the failure and removes what it can elsewhere in the tree.
    EXPECT_FALSE(fs::exists(path("source/top.txt")));
    EXPECT_FALSE(fs::exists(path("source/empty")));
}

TEST_F(FilesTest, ResetAttributeLeavesTheTargetsOfLinksAlone) {
    makeTree();
    write("outside/file.txt", "outside file");
    fs::permissions(path("outside/file.txt"), fs::perms::owner_read);
    fs::create_symlink(path("outside/file.txt"), path("source/file-link"));
    EXPECT_EQ(AecrbsResetAttribute(path("source").c_str()), 1);
    // The target's mode is unchanged, so the reset does not follow links.
    EXPECT_EQ(fs::status(path("outside/file.txt")).permissions(), fs::perms::owner_read);
}

TEST_F(FilesTest, ResetAttributeMakesFilesWritableAgain) {
    makeTree();
    fs::permissions(path("source/a/b/c/three.txt"), fs::perms::owner_read);
    fs::permissions(path("source/top.txt"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(AecrbsResetAttribute(path("source").c_str()), 1);
    for (const char* file : {"source/a/b/c/three.txt", "source/top.txt"}) {
        SCOPED_TRACE(file);
        // Only the owner write bit is required; other bits may differ.
        EXPECT_NE(fs::status(path(file)).permissions() & fs::perms::owner_write, fs::perms::none);
    }
    // A missing folder still reports success.
    EXPECT_EQ(AecrbsResetAttribute(path("nowhere").c_str()), 1);
    expectNoListFiles();
}

TEST(ModuleTest, LoadsASystemLibraryAndFindsAFunction) {
    // The usual runtime name of the C math library on Linux.
    void* module = AecrbsLoadLibrary("libm.so.6");
    ASSERT_NE(module, nullptr);
    // The symbol is cast to the type of cos before it is called.
    auto* cosine = reinterpret_cast<double (*)(double)>(AecrbsGetProcAddress(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(AecrbsGetProcAddress(module, "no_such_function_here"), nullptr);
    EXPECT_EQ(AecrbsGetProcAddress(module, nullptr), nullptr);
    EXPECT_EQ(AecrbsFreeLibrary(module), 1);
}

TEST(ModuleTest, BadModulesGiveNull) {
    EXPECT_EQ(AecrbsLoadLibrary("libdoes-not-exist.so.9"), nullptr);
    EXPECT_EQ(AecrbsLoadLibrary(nullptr), nullptr);
    EXPECT_EQ(AecrbsGetProcAddress(nullptr, "cos"), nullptr);
    // Freeing a null module reports success.
    EXPECT_EQ(AecrbsFreeLibrary(nullptr), 1);
}

TEST(MemoryTest, StrdupCopiesAndReallocKeepsTheBytes) {
    char* copy = AecrbsStrdup("text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    // Growing the block keeps the existing bytes.
    copy = static_cast<char*>(AecrbsRealloc(copy, 1000));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    AecrbsFree(copy);
    // A null pointer is accepted.
    AecrbsFree(nullptr);
    EXPECT_EQ(AecrbsStrdup(nullptr), nullptr);
}

}  // namespace
