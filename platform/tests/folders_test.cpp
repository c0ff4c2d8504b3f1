// Folders: the walker, folder creation, tree removal that never follows a
// link, and contents set aside for a staged replacement.

#include "platform/folders.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace platform::folders;
using platform::files::FileType;
using testsupport::Sandbox;

// Every entry below `root` (links not followed) with a file's contents, a
// link's target or "<dir>".
std::map<std::string, std::string> tree(const fs::path& root) {
    // A root that does not exist, not even as a dangling link, gives an empty map, so a removed
    // tree compares equal to {}.
    std::map<std::string, std::string> out;
    if (!fs::exists(fs::symlink_status(root))) return out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // Keys are relative to root, so trees at different places compare equal when their shape
        // and contents match.
        const std::string rel = fs::relative(it->path(), root).string();
        // The link test must come before is_directory, which follows the link; otherwise a link to
        // a folder would be recorded as "<dir>".
        if (it->is_symlink())
            out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            out[rel] = "<dir>";
        else
            out[rel] = Sandbox::readFile(it->path());
    }
    return out;
}

class FoldersTest : public testsupport::SandboxTest {
protected:
    // The name is relative to the sandbox root and may contain slashes, as in "w/file.txt".
    fs::path path(const char* name) const { return sandbox.root() / name; }

    // A folder outside every tree a test removes; it must stay as it is.
    fs::path outside() const {
        // Created with its canary on the first call and reused after that, so files a test writes
        // into it (as in RemoveTreeRemovesLinksAsLinks) are added next to the canary.
        const fs::path dir = path("outside");
        if (!fs::exists(dir)) Sandbox::writeFile(dir / "canary.txt", "alive");
        return dir;
    }
    // The tree outside() must still have when a test added nothing to it.
    std::map<std::string, std::string> untouched() const { return {{"canary.txt", "alive"}}; }
};

TEST_F(FoldersTest, TheWalkerGivesEachEntryWithItsOwnType) {
    Sandbox::writeFile(path("w/file.txt"), "x");
    fs::create_directory(path("w/sub"));
    // The link points at a real folder, yet it must be reported as Link and not as Folder.
    fs::create_directory_symlink(outside(), path("w/link"));
    std::map<std::string, FileType> seen;
    EXPECT_TRUE(forEachEntry(path("w"), [&](const Entry& e) {
        seen[e.name] = e.type;
        return true;
    }));
    EXPECT_EQ(seen, (std::map<std::string, FileType>{{"file.txt", FileType::File},
                                                     {"sub", FileType::Folder},
                                                     {"link", FileType::Link}}));
    int calls = 0;
    // On the first call ++calls makes 1, which is not greater than 5, so the visitor returns
    // false, the walk stops after one entry and forEachEntry returns false.
    EXPECT_FALSE(forEachEntry(path("w"), [&](const Entry&) { return ++calls > 5; }));
    EXPECT_EQ(calls, 1) << "a false from the visitor ends the walk";
    EXPECT_FALSE(forEachEntry(path("missing"), [](const Entry&) { return true; }));
}

TEST_F(FoldersTest, MakeFoldersTakesBothSeparators) {
    std::vector<fs::path> made;
    // Mixes backslashes and a slash: "<root>/t\a\b/c" must give four nested folders t, a, b and c.
    const std::string target = path("t").string() + "\\a\\b/c";
    EXPECT_TRUE(makeFolders(target, [&](const fs::path& p) { made.push_back(p); }));
    EXPECT_TRUE(fs::is_directory(path("t") / "a" / "b" / "c"));
    // The callback runs once for each folder newly made, so 4 here.
    EXPECT_EQ(made.size(), 4u);
    EXPECT_FALSE(fs::exists(path("t\\a"))) << "no folder named with a backslash";
    made.clear();
    EXPECT_TRUE(makeFolders(target, [&](const fs::path& p) { made.push_back(p); }));
    // A second call finds every folder already there, calls back for none and still succeeds.
    EXPECT_TRUE(made.empty()) << "nothing is made twice";
    Sandbox::writeFile(path("file"), "x");
    // A folder cannot be made below a regular file, so the call fails.
    EXPECT_FALSE(makeFolders(path("file").string() + "/below"));
}

TEST_F(FoldersTest, UniqueFoldersDoNotRepeat) {
    std::set<fs::path> seen;
    for (int i = 0; i < 20; ++i) {
        const auto folder = makeUniqueFolder(sandbox.root(), ".x-");
        ASSERT_TRUE(folder);
        EXPECT_TRUE(fs::is_directory(*folder));
        // rfind with position 0 checks that the name starts with ".x-".
        EXPECT_EQ(folder->filename().string().rfind(".x-", 0), 0u);
        // insert reports false for a duplicate, which would fail the test.
        EXPECT_TRUE(seen.insert(*folder).second);
    }
    // A parent folder that does not exist gives an empty result.
    EXPECT_FALSE(makeUniqueFolder(path("missing"), "x"));
}

TEST_F(FoldersTest, RemoveTreeRemovesLinksAsLinks) {
    Sandbox::writeFile(outside() / "file.txt", "outside file");
    Sandbox::writeFile(path("tree/a/b/deep.txt"), "deep");
    Sandbox::writeFile(path("tree/.hidden/x"), "hidden");
    fs::create_directory_symlink(outside(), path("tree/a/folder-link"));
    fs::create_symlink(outside() / "file.txt", path("tree/file-link"));
    fs::create_symlink(path("nowhere"), path("tree/a/dangling"));

    // Snapshot of outside() (canary plus file.txt), taken before removal to prove that nothing
    // reached through the three links was deleted.
    const auto before = tree(outside());
    EXPECT_TRUE(removeTree(path("tree")));
    // symlink_status is used so that even a leftover dangling link would count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("tree"))));
    EXPECT_EQ(tree(outside()), before);
    // Removing a path that no longer exists still succeeds.
    EXPECT_TRUE(removeTree(path("tree"))) << "nothing left to remove";
}

TEST_F(FoldersTest, RemoveTreeOfALinkRemovesTheLinkOnly) {
    fs::create_directory_symlink(outside(), path("link"));
    EXPECT_TRUE(removeTree(path("link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("link"))));
    EXPECT_EQ(tree(outside()), untouched());
}

TEST_F(FoldersTest, ContentsPutBackAreAsTheyWere) {
    Sandbox::writeFile(path("db/STORE.edb"), "store");
    Sandbox::writeFile(path("db/S001/M001/FILE001P.TXT"), "clerks");
    fs::create_directory_symlink(outside(), path("db/S001/link"));
    const auto before = tree(path("db"));
    {
        ContentsAside aside(path("db"));
        ASSERT_TRUE(aside.movedAside());
        std::set<std::string> visible;
        // While set aside, the folder shows a single entry: the hidden aside folder.
        for (const auto& e : fs::directory_iterator(path("db")))
            visible.insert(e.path().filename().string());
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible.begin()->rfind(".ecrtl40-aside-", 0), 0u);
        // New contents written into the emptied folder must be discarded by putBack, since the
        // final tree equals the snapshot.
        Sandbox::writeFile(path("db/STORE.edb"), "new half");
        Sandbox::writeFile(path("db/S002/x"), "new");
        EXPECT_TRUE(aside.putBack());
    }
    EXPECT_EQ(tree(path("db")), before);
    // The link inside the moved contents is put back as a link, and its target is left as it was.
    EXPECT_EQ(tree(outside()), untouched());
}

// Neither putBack nor drop is called, so the destructor must restore the contents.
TEST_F(FoldersTest, ContentsAsideGoBackWhenNobodyDecides) {
    Sandbox::writeFile(path("db/STORE.edb"), "store");
    const auto before = tree(path("db"));
    {
        ContentsAside aside(path("db"));
        ASSERT_TRUE(aside.movedAside());
    }
    EXPECT_EQ(tree(path("db")), before);
}

// drop deletes the set-aside contents and keeps the new file. The set-aside S001 is a link and is
// removed as a link, leaving outside() untouched.
TEST_F(FoldersTest, DroppedContentsAreGoneAndLinksLeftAlone) {
    Sandbox::writeFile(path("db/STORE.edb"), "store");
    fs::create_directory_symlink(outside(), path("db/S001"));
    ContentsAside aside(path("db"));
    ASSERT_TRUE(aside.movedAside());
    Sandbox::writeFile(path("db/STORE.edb"), "fresh");
    EXPECT_TRUE(aside.drop());
    EXPECT_EQ(tree(path("db")), (std::map<std::string, std::string>{{"STORE.edb", "fresh"}}));
    EXPECT_EQ(tree(outside()), untouched());
}

// db is a link to disk2/db. The contents are moved from its target, and after drop the link is
// still in place.
TEST_F(FoldersTest, AFolderReachedThroughALinkKeepsTheLink) {
    Sandbox::writeFile(path("disk2/db/STORE.edb"), "store");
    fs::create_directory_symlink(path("disk2/db"), path("db"));
    ContentsAside aside(path("db"));
    ASSERT_TRUE(aside.movedAside());
    Sandbox::writeFile(path("db/STORE.edb"), "fresh");
    EXPECT_TRUE(aside.drop());
    EXPECT_TRUE(fs::is_symlink(path("db")));
    EXPECT_EQ(tree(path("disk2/db")), (std::map<std::string, std::string>{{"STORE.edb", "fresh"}}));
}

// Nothing was moved, so both drop and putBack report failure.
TEST_F(FoldersTest, NothingMovesAsideFromAMissingFolder) {
    ContentsAside aside(path("missing"));
    EXPECT_FALSE(aside.movedAside());
    EXPECT_FALSE(aside.drop());
    EXPECT_FALSE(aside.putBack());
}

}  // namespace
