// Regressions of the data losses an outside review found: symbolic links in
// the trees the database operations delete. The tree deletion never removed
// a link to a folder, so deleting the folder that held it failed half way:
// after the database's files were gone, or the old backup and its marker.
// Each case uses a real link whose target lies outside every tree the
// operation works on; that target must stay exactly as it was.

#include "aecrdb_test_support.h"

#include <algorithm>
#include <vector>

namespace aecrdbtest {
namespace {

using Sandbox = testsupport::Sandbox;

class DataLossTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db = makeDatabase();
        Sandbox::writeFile(db / "S001" / "M001" / "FILE002P.TXT", "store data\r\n");
        Sandbox::writeFile(outside() / "canary.txt", "alive");
        Sandbox::writeFile(outside() / "deep" / "file.txt", "outside file");
        outsideBefore = snapshot(outside());
    }

    // A folder outside the database, the backup and the template.
    fs::path outside() const { return sandbox.root() / "outside"; }

    // Everything below `root` with links shown as links (snapshot() of the
    // test support shows a link to a folder as a folder).
    static std::map<std::string, std::string> tree(const fs::path& root) {
        std::map<std::string, std::string> out;
        for (auto it = fs::recursive_directory_iterator(root);
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string rel = fs::relative(it->path(), root).string();
            if (it->is_symlink())
                out[rel] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_directory())
                out[rel] = "<dir>";
            else
                out[rel] = Sandbox::readFile(it->path());
        }
        return out;
    }

    int run(int code) { return DbTest::run(dbc.get(), code, backupDir().string()); }

    void expectOutsideUntouched() const {
        EXPECT_EQ(snapshot(outside()), outsideBefore) << "the link's target was touched";
    }

    // The database folder without its trailing separator (the name of the
    // link when the database is reached through one).
    fs::path databaseName() const { return db.has_filename() ? db : db.parent_path(); }

    // Moves the database to another "disk" and links it back in its place.
    fs::path moveDatabaseBehindALink() {
        const fs::path real = sandbox.root() / "disk2" / "DATABASE";
        fs::create_directories(real.parent_path());
        fs::rename(databaseName(), real);
        fs::create_directory_symlink(real, databaseName());
        return real;
    }

    fs::path db;
    std::map<std::string, std::string> outsideBefore;
    Connection dbc;
};

// --- A database folder reached through a link -------------------------------------

TEST_F(DataLossTest, InitialiseOfADatabaseReachedThroughALinkRefillsItAndKeepsTheLink) {
    const fs::path real = moveDatabaseBehindALink();
    Sandbox::writeFile(sandbox.root() / "disk2" / "beside.txt", "beside the database");

    ASSERT_EQ(run(AECRDB_OP_INITIALIZE), 1);
    EXPECT_TRUE(fs::is_symlink(databaseName())) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(databaseName()), real);
    EXPECT_EQ(snapshot(real), snapshot(sandbox.templateDir()));
    EXPECT_EQ(Sandbox::readFile(sandbox.root() / "disk2" / "beside.txt"), "beside the database");

    // Every later attempt works the same way (it used to fail for good).
    Sandbox::writeFile(real / "S002" / "new.txt", "added");
    ASSERT_EQ(run(AECRDB_OP_INITIALIZE), 1);
    EXPECT_EQ(snapshot(real), snapshot(sandbox.templateDir()));
}

TEST_F(DataLossTest, RestoreOfADatabaseReachedThroughALinkRefillsItAndKeepsTheLink) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP), 1);
    const auto saved = snapshot(db);
    const fs::path real = moveDatabaseBehindALink();
    Sandbox::writeFile(real / "STORE.edb", "changed after the backup");

    ASSERT_EQ(run(AECRDB_OP_RESTORE), 1);
    EXPECT_TRUE(fs::is_symlink(databaseName()));
    EXPECT_EQ(snapshot(real), saved);
    ASSERT_EQ(run(AECRDB_OP_RESTORE), 1) << "and again";
    EXPECT_EQ(snapshot(real), saved);
}

// --- A link to a folder inside the database ---------------------------------------

TEST_F(DataLossTest, InitialiseWithALinkToAFolderInsideTheDatabaseLeavesItsTargetAlone) {
    fs::create_directory_symlink(outside(), db / "S001" / "linked");

    ASSERT_EQ(run(AECRDB_OP_INITIALIZE), 1);
    EXPECT_EQ(snapshot(db), snapshot(sandbox.templateDir())) << "every table is there";
    expectOutsideUntouched();
}

TEST_F(DataLossTest, RestoreWithALinkToAFolderInsideTheDatabaseLeavesItsTargetAlone) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP), 1);
    const auto saved = snapshot(db);
    fs::create_directory_symlink(outside(), db / "S001" / "linked");
    Sandbox::writeFile(db / "STORE.edb", "changed after the backup");

    ASSERT_EQ(run(AECRDB_OP_RESTORE), 1);
    EXPECT_EQ(snapshot(db), saved);
    expectOutsideUntouched();
}

// --- A link inside an old backup copy ---------------------------------------------

TEST_F(DataLossTest, BackupOverAnOldCopyHoldingALinkReplacesItAndLeavesItsTargetAlone) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP), 1);
    fs::create_directory_symlink(outside(), backupDir() / "ecrsbkup" / "S001" / "linked");
    fs::create_symlink(outside() / "canary.txt", backupDir() / "ecrsbkup" / "file-link");
    Sandbox::writeFile(db / "STORE.edb", "newer");

    ASSERT_EQ(run(AECRDB_OP_BACKUP), 1);
    EXPECT_EQ(tree(backupDir() / "ecrsbkup"), tree(db));
    expectOutsideUntouched();
    // A valid backup is left, and every later backup into the folder works.
    ASSERT_EQ(run(AECRDB_OP_BACKUP), 1);
    ASSERT_EQ(run(AECRDB_OP_RESTORE), 1);
    EXPECT_EQ(Sandbox::readFile(db / "STORE.edb"), "newer");
    expectOutsideUntouched();
}

// --- A link in a store folder being deleted ---------------------------------------

TEST_F(DataLossTest, DeletingAStoreFolderHoldingALinkRemovesItAllAndLeavesTheTargetAlone) {
    Sandbox::writeFile(db / "S004" / "M001" / "FILE001P.TXT", "register");
    fs::create_directory_symlink(outside(), db / "S004" / "M001" / "linked");
    fs::create_symlink(outside() / "canary.txt", db / "S004" / "file-link");

    EXPECT_EQ(AecrdbDeleteStoreFolder(1, 4, 0), 1);
    for (const auto& entry : fs::directory_iterator(db))
        EXPECT_NE(entry.path().filename().string().rfind("S004", 0), 0u)
            << "left behind: " << entry.path();
    expectOutsideUntouched();
}

}  // namespace
}  // namespace aecrdbtest
