// Copying and deleting store folders in the database folder.

#include "aecrdb_test_support.h"

#include "testsupport/SystemHelpers.h"

#include <climits>
#include <regex>
#include <vector>

namespace aecrdbtest {
namespace {

using Sandbox = testsupport::Sandbox;

// The fixture holds store folder S003, with model folders M001 and O001 and an ini file, and a
// canary folder outside the database that a link points at in the argument tests.
class StoreFolderTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db = makeDatabase();
        // Store numbers map to folder names as "S" plus three digits: store 3 is S003 and store 7
        // is S007, as the copy test checks.
        Sandbox::writeFile(db / "S003" / "M001" / "FILE001P.TXT", "register");
        Sandbox::writeFile(db / "S003" / "O001" / "FILE010P.TXT", "kiv");
        Sandbox::writeFile(db / "S003" / "S003.ini", "store");
        Sandbox::writeFile(outside() / "canary.txt", "alive");
    }

    fs::path outside() const { return sandbox.root() / "outside"; }

    fs::path db;
};

TEST_F(StoreFolderTest, DeletionRenamesTheFolderWithATimeStampFirst) {
    using Kind = testsupport::FolderEvents::Kind;
    // The watcher records every rename and removal in the database folder, which gives the order
    // of steps the deletion takes.
    testsupport::FolderEvents watch(db);
    ASSERT_TRUE(watch.watching());

    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 3, 0), 1);
    EXPECT_FALSE(fs::exists(db / "S003"));

    const auto events = watch.take();
    // There are exactly three events: S003 is renamed to S003_ followed by 14 digits, and then
    // that renamed folder is deleted.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(Kind::MovedFrom, std::string("S003")));
    EXPECT_EQ(events[1].first, Kind::MovedTo);
    EXPECT_TRUE(std::regex_match(events[1].second, std::regex("S003_[0-9]{14}")))
        << events[1].second;
    EXPECT_EQ(events[2], std::make_pair(Kind::Deleted, events[1].second));
    // No entry beginning with S003 may remain, neither the store folder nor its renamed form.
    for (const auto& entry : fs::directory_iterator(db))
        EXPECT_EQ(entry.path().filename().string().rfind("S003", 0), std::string::npos);
}

// Kind 0 deletes the whole store folder, kind 1 only M001 and kind 2 only O001.
TEST_F(StoreFolderTest, KindSelectsTheStoreOrOneModelFolder) {
    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 3, 1), 1);
    EXPECT_FALSE(fs::exists(db / "S003" / "M001"));
    EXPECT_TRUE(fs::exists(db / "S003" / "O001" / "FILE010P.TXT"));
    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 3, 2), 1);
    EXPECT_FALSE(fs::exists(db / "S003" / "O001"));
    EXPECT_EQ(snapshot(db / "S003"), (std::map<std::string, std::string>{{"S003.ini", "store"}}));
    // Deleting a folder that is already missing, or the never-made store 42, still returns 1.
    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 3, 1), 1) << "a missing folder is already deleted";
    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 42, 0), 1);
}

TEST_F(StoreFolderTest, CopyMakesTheTargetAWholeCopy) {
    ASSERT_EQ(AecrdbCopyStoreFolder(1, 3, 7), 1);
    EXPECT_EQ(snapshot(db / "S007"), snapshot(db / "S003"));
}

// Store 8 has no folder, so the copy returns 0 and S009 is never made.
TEST_F(StoreFolderTest, CopyOfAMissingStoreFailsAndMakesNothing) {
    EXPECT_EQ(AecrdbCopyStoreFolder(1, 8, 9), 0);
    EXPECT_FALSE(fs::exists(db / "S009"));
}

TEST_F(StoreFolderTest, BadArgumentsTouchNothing) {
    // S005 is a link to the outside folder, and both calls refuse it whether it is the source or
    // the target.
    fs::create_directory_symlink(outside(), db / "S005");
    const auto before = snapshot(sandbox.root());

    struct Case {
        int flag, store, kind;
    };
    // Refused cases are flag 0, store numbers -1, 1000, INT_MIN and INT_MAX, kinds 3 and -1, and
    // the linked S005.
    for (const Case& c : {Case{0, 3, 0}, Case{1, -1, 0}, Case{1, 1000, 0}, Case{1, INT_MIN, 0},
                          Case{1, INT_MAX, 0}, Case{1, 3, 3}, Case{1, 3, -1}, Case{1, 5, 0}}) {
        EXPECT_EQ(AecrdbDeleteStoreFolder(c.flag, c.store, c.kind), 0)
            << c.flag << " " << c.store << " " << c.kind;
    }
    struct CopyCase {
        int flag, from, to;
    };
    // Copying is also refused when source and target are the same, for negative numbers, for 1000,
    // and for a link on either side.
    for (const CopyCase& c :
         {CopyCase{0, 3, 4}, CopyCase{1, 3, 3}, CopyCase{1, 3, -1}, CopyCase{1, -3, 4},
          CopyCase{1, 3, 1000}, CopyCase{1, 5, 6}, CopyCase{1, 3, 5}}) {
        EXPECT_EQ(AecrdbCopyStoreFolder(c.flag, c.from, c.to), 0)
            << c.flag << " " << c.from << " " << c.to;
    }
    // The snapshot covers the whole sandbox root, so any change by a refused call, inside or
    // outside the database, fails the test.
    EXPECT_EQ(snapshot(sandbox.root()), before);
}

}  // namespace
}  // namespace aecrdbtest
