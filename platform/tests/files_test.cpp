// Single files: descriptors, types, the atomic writer, removal, attributes.

#include "platform/files.h"
#include "platform/retry.h"

#include "testsupport/Sandbox.h"
#include "testsupport/SystemHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace platform::files;
using testsupport::Sandbox;

// Each test works in the sandbox root. leftovers() reports its dot-named entries, so an empty
// result means the atomic writer left no temporary file behind.
class FilesTest : public testsupport::SandboxTest {
protected:
    fs::path path(const char* name) const { return sandbox.root() / name; }
    // Temporary files left in the sandbox root (their names begin with ".").
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(sandbox.root()))
            if (e.path().filename().string().front() == '.')
                out.push_back(e.path().filename().string());
        return out;
    }
};

// A moved-from descriptor is invalid. read returns the byte count, then 0 at the end, and a second
// close still succeeds.
TEST_F(FilesTest, DescriptorsMoveAndCloseOnce) {
    Sandbox::writeFile(path("a.txt"), "abc");
    FileDescriptor first = openForReading(path("a.txt"));
    ASSERT_TRUE(first.valid());
    FileDescriptor second = std::move(first);
    EXPECT_FALSE(first.valid());
    // The buffer is zero-filled, so the three bytes read end in a NUL and form a string.
    char buffer[8] = {};
    EXPECT_EQ(second.read(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer), "abc");
    EXPECT_EQ(second.read(buffer, sizeof buffer), 0);
    EXPECT_TRUE(second.close());
    EXPECT_FALSE(second.valid());
    EXPECT_TRUE(second.close()) << "closing twice is harmless";
}

// openForReading follows a link to a regular file but refuses folders and missing paths. readWhole
// of a folder returns an empty optional.
TEST_F(FilesTest, OnlyRegularFilesOpenForReading) {
    Sandbox::writeFile(path("file.txt"), "x");
    fs::create_directory(path("folder"));
    fs::create_symlink(path("file.txt"), path("link"));
    EXPECT_TRUE(openForReading(path("file.txt")).valid());
    EXPECT_TRUE(openForReading(path("link")).valid()) << "a link to a file reads the file";
    EXPECT_FALSE(openForReading(path("folder")).valid()) << "a folder is no file";
    EXPECT_FALSE(openForReading(path("missing")).valid());
    EXPECT_FALSE(readWhole(path("folder"), 100));
}

// typeOf reports the path itself, while targetTypeOf reports what a link leads to. exists counts a
// dangling link as present.
TEST_F(FilesTest, TypesOfThePathAndOfItsTarget) {
    Sandbox::writeFile(path("file.txt"), "x");
    fs::create_directory(path("folder"));
    fs::create_directory_symlink(path("folder"), path("folder-link"));
    fs::create_symlink(path("nothing"), path("dangling"));
    EXPECT_EQ(typeOf(path("file.txt")), FileType::File);
    EXPECT_EQ(typeOf(path("folder")), FileType::Folder);
    EXPECT_EQ(typeOf(path("folder-link")), FileType::Link);
    EXPECT_EQ(targetTypeOf(path("folder-link")), FileType::Folder);
    EXPECT_EQ(typeOf(path("dangling")), FileType::Link);
    EXPECT_EQ(targetTypeOf(path("dangling")), FileType::Missing);
    EXPECT_EQ(typeOf(path("missing")), FileType::Missing);
    EXPECT_TRUE(platform::files::exists(path("dangling")));
    EXPECT_TRUE(platform::files::isDirectory(path("folder-link")));
    EXPECT_EQ(fileSize(path("file.txt")), 1u);
    EXPECT_FALSE(fileSize(path("folder")));
    EXPECT_FALSE(fileSize(path("missing")));
}

TEST_F(FilesTest, AtomicFileShowsNothingBeforeItsCommit) {
    Sandbox::writeFile(path("t.txt"), "old");
    {
        AtomicFile file(path("t.txt"));
        ASSERT_TRUE(file.valid());
        ASSERT_TRUE(file.write("new "));
        ASSERT_TRUE(file.write(std::string(100000, 'x')));  // past the buffer
        EXPECT_EQ(Sandbox::readFile(path("t.txt")), "old");
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(Sandbox::readFile(path("t.txt")), "new " + std::string(100000, 'x'));
    EXPECT_TRUE(leftovers().empty()) << "no temporary file is left";
}

// Destroying an AtomicFile without a commit discards what was written.
TEST_F(FilesTest, ADroppedAtomicFileLeavesTheTargetAndNoTemporaryFile) {
    Sandbox::writeFile(path("t.txt"), "old");
    {
        AtomicFile file(path("t.txt"));
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(Sandbox::readFile(path("t.txt")), "old");
    EXPECT_TRUE(leftovers().empty());
}

// writeAtomically keeps mode 0640 from the file it replaces. A new file gets the mode passed to
// the constructor, here 0600.
TEST_F(FilesTest, AtomicFileKeepsThePermissionsOfTheFileItReplaces) {
    Sandbox::writeFile(path("t.txt"), "old");
    fs::permissions(path("t.txt"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeAtomically(path("t.txt"), "new"));
    EXPECT_EQ(fs::status(path("t.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    AtomicFile given(path("u.txt"), Durability::Unsynced, 0600u);
    ASSERT_TRUE(given.write("u") && given.commit());
    EXPECT_EQ(fs::status(path("u.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// The data goes to a temporary file, and only the commit fails against the folder, which keeps its
// content.
TEST_F(FilesTest, AtomicFileCannotReplaceAFolder) {
    Sandbox::writeFile(path("busy") / "inside", "kept");
    AtomicFile file(path("busy"));
    ASSERT_TRUE(file.write("data"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(Sandbox::readFile(path("busy") / "inside"), "kept");
    EXPECT_TRUE(leftovers().empty());
}

// When the third argument is true, copyFile refuses to overwrite an existing target. Copying a
// folder always fails.
TEST_F(FilesTest, CopiesHonourFailIfExists) {
    Sandbox::writeFile(path("from.txt"), "new");
    Sandbox::writeFile(path("to.txt"), "old");
    EXPECT_FALSE(copyFile(path("from.txt"), path("to.txt"), true));
    EXPECT_EQ(Sandbox::readFile(path("to.txt")), "old");
    EXPECT_TRUE(copyFile(path("from.txt"), path("to.txt"), false));
    EXPECT_EQ(Sandbox::readFile(path("to.txt")), "new");
    fs::create_directory(path("folder"));
    EXPECT_FALSE(copyFile(path("folder"), path("copy"), false)) << "a folder is no file";
}

// A copy that must not replace anything is ended (as by a kill) the moment
// its target's name shows up: whatever carries the name then is the whole
// copy, never an empty or partial file that later runs would keep as done.
TEST_F(FilesTest, ACopyKilledWhenItsTargetAppearsLeavesTheWholeFile) {
    // 8 << 20 is 8388608 bytes, and the size check at the end compares against it.
    const std::string data(8 << 20, 'x');
    Sandbox::writeFile(path("from.txt"), data);
    const fs::path target = path("to.txt");
    // Ten rounds run, each starting with no target.
    for (int round = 0; round < 10; ++round) {
        fs::remove(target);
        // rc is 3 only when the watcher ended the child; the lambda itself returns 0.
        const int rc = testsupport::runInChild([&] {
            // The watcher spins until the target's name appears, then ends the process at once.
            std::thread watcher([&] {
                while (!platform::files::exists(target)) std::this_thread::yield();
                std::_Exit(3);  // no clean-up: like a kill
            });
            watcher.detach();
            (void)copyFile(path("from.txt"), target, true);
            // This keeps the child alive after a copy that finishes first, so the watcher still
            // sees the target and exits with 3.
            std::this_thread::sleep_for(std::chrono::seconds(10));
            return 0;
        });
        ASSERT_EQ(rc, 3) << "round " << round;
        // value_or(0) makes a missing target fail the check too.
        EXPECT_EQ(fileSize(target).value_or(0), data.size()) << "round " << round;
    }
}

// A writable file and a missing path may be replaced; a folder may not.
TEST_F(FilesTest, MayReplaceOnlyWritableFilesOrNothing) {
    Sandbox::writeFile(path("file.txt"), "x");
    fs::create_directory(path("folder"));
    EXPECT_TRUE(mayReplace(path("file.txt")));
    EXPECT_TRUE(mayReplace(path("missing")));
    EXPECT_FALSE(mayReplace(path("folder")));
}

TEST_F(FilesTest, RemoveFileRemovesALinkNotItsTarget) {
    Sandbox::writeFile(path("target.txt"), "stays");
    fs::create_symlink(path("target.txt"), path("link"));
    EXPECT_TRUE(removeFile(path("link")));
    // symlink_status checks the link itself without following it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("link"))));
    EXPECT_EQ(Sandbox::readFile(path("target.txt")), "stays");
    EXPECT_TRUE(removeFile(path("missing")));
}

// With a 20 ms wait and three tries there are two pauses, so at least 40 ms. The wait is
// process-wide, so it is set back before the checks.
TEST_F(FilesTest, RemoveFileRetriesWithTheSharedWait) {
    fs::create_directory(path("folder"));
    platform::retry::setWait(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(removeFile(path("folder"), 3)) << "a folder is never removed as a file";
    const auto took = std::chrono::steady_clock::now() - start;
    platform::retry::setWait(platform::retry::kDefaultWait);
    EXPECT_GE(took, std::chrono::milliseconds(40)) << "two pauses between three tries";
    EXPECT_TRUE(fs::is_directory(path("folder")));
}

TEST(RetryTest, TriesAsOftenAsAskedAndStopsAtTheFirstSuccess) {
    // A zero wait keeps the retries from pausing.
    platform::retry::setWait(std::chrono::milliseconds(0));
    int calls = 0;
    // ++calls < 0 is never true, so all six tries run. The next step succeeds on its second call,
    // and the retries stop there.
    EXPECT_FALSE(platform::retry::withRetries(6, [&] { return ++calls < 0; }));
    EXPECT_EQ(calls, 6);
    calls = 0;
    EXPECT_TRUE(platform::retry::withRetries(6, [&] { return ++calls == 2; }));
    EXPECT_EQ(calls, 2);
    // A negative wait is stored as zero.
    platform::retry::setWait(std::chrono::milliseconds(-5));
    EXPECT_EQ(platform::retry::wait(), std::chrono::milliseconds(0));
    platform::retry::setWait(platform::retry::kDefaultWait);
}

// setNormalAttributes on a link leaves its read-only target alone. On the file itself, it makes
// the file writable by its owner.
TEST_F(FilesTest, NormalAttributesLeaveALinksTargetAlone) {
    Sandbox::writeFile(path("target.txt"), "x");
    fs::permissions(path("target.txt"), fs::perms::owner_read);
    fs::create_symlink(path("target.txt"), path("link"));
    EXPECT_TRUE(setNormalAttributes(path("link")));
    EXPECT_EQ(fs::status(path("target.txt")).permissions(), fs::perms::owner_read);
    EXPECT_TRUE(setNormalAttributes(path("target.txt")));
    EXPECT_NE(fs::status(path("target.txt")).permissions() & fs::perms::owner_write,
              fs::perms::none);
}

}  // namespace
