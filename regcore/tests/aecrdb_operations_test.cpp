// Maintenance operations: initialise, back up and restore the database and
// the connection tables, with the backup marker.

#include "aecrdb_test_support.h"

#include "platform/profile.h"
#include "testsupport/SystemHelpers.h"

#include <algorithm>
#include <vector>

namespace aecrdbtest {
namespace {

using Sandbox = testsupport::Sandbox;

class OperationTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db = makeDatabase();
        Sandbox::writeFile(db / "S001" / "M001" / "FILE002P.TXT", "store data\r\n");
        Sandbox::writeFile(db / "S001" / "O001" / "FILE010P.TXT", "kiv data\r\n");
    }

    std::string marker(const char* key) const {
        return platform::profile::readString((backupDir() / "ecrsbkup.ini").string(), "ECRSBACKUP",
                                             key)
            .value_or("<none>");
    }

    int run(int code, const std::string& backup, int dialog = 0) {
        return DbTest::run(dbc.get(), code, backup, dialog);
    }

    fs::path db;
    Connection dbc;
};

// Entries of `folder` whose names begin with "." (what a staged operation
// keeps aside while it runs).
std::vector<std::string> hiddenEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(OperationTest, BackupThenRestoreGivesBackTheDatabase) {
    const auto saved = snapshot(db);
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), saved);
    EXPECT_EQ(marker("BACKUPTYPE"), "SYSTEMBACKUP");
    EXPECT_EQ(marker("BACKUPCODE"), "0200");
    EXPECT_EQ(marker("BACKUPDATE").size(), 14u);

    fs::remove_all(db / "S001" / "O001");
    Sandbox::writeFile(db / "S002" / "new.txt", "added after the backup");
    Sandbox::writeFile(db / "STORE.edb", "changed");

    ASSERT_EQ(run(AECRDB_OP_RESTORE, backupDir().string()), 1);
    EXPECT_EQ(snapshot(db), saved);
}

TEST_F(OperationTest, ASecondBackupReplacesTheFirstWhole) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    fs::remove(db / "S001" / "O001" / "FILE010P.TXT");
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), snapshot(db));
}

TEST_F(OperationTest, RestoreRefusesABackupWithoutAValidMarker) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    Sandbox::writeFile(db / "STORE.edb", "current");
    const auto current = snapshot(db);
    const fs::path ini = backupDir() / "ecrsbkup.ini";

    struct Case {
        const char* what;
        const char* contents;  // null: no marker at all
    };
    const Case cases[] = {
        {"no marker", nullptr},
        {"connection backup",
         "[ECRSBACKUP]\nBACKUPTYPE=CONNECTBACKUP\nBACKUPCODE=0200\nBACKUPDATE=20240101120000\n"},
        {"other code", "[ECRSBACKUP]\nBACKUPTYPE=SYSTEMBACKUP\nBACKUPCODE=0100\n"},
        {"no code", "[ECRSBACKUP]\nBACKUPTYPE=SYSTEMBACKUP\n"},
        {"other case", "[ECRSBACKUP]\nBACKUPTYPE=systembackup\nBACKUPCODE=0200\n"},
        {"other section", "[OTHER]\nBACKUPTYPE=SYSTEMBACKUP\nBACKUPCODE=0200\n"},
    };
    for (const Case& c : cases) {
        fs::remove(ini);
        if (c.contents != nullptr) Sandbox::writeFile(ini, c.contents);
        EXPECT_EQ(run(AECRDB_OP_RESTORE, backupDir().string()), 0) << c.what;
        EXPECT_EQ(snapshot(db), current) << c.what;
    }
}

TEST_F(OperationTest, RestoreNeedsTheBackupFolderArgument) {
    const auto current = snapshot(db);
    EXPECT_EQ(run(AECRDB_OP_BACKUP, std::string()), 0);
    EXPECT_EQ(run(AECRDB_OP_RESTORE, std::string()), 0);
    EXPECT_EQ(run(AECRDB_OP_RESTORE, (sandbox.root() / "nothing").string()), 0);
    EXPECT_EQ(snapshot(db), current);
}

// A backup is made whole beside the old one: when the new copy cannot be
// made, the old backup and its marker stay as they were.
TEST_F(OperationTest, AFailedBackupKeepsTheOldBackupValid) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    const auto oldCopy = snapshot(backupDir() / "ecrsbkup");
    const std::string oldMarker = Sandbox::readFile(backupDir() / "ecrsbkup.ini");
    // A name with a line break cannot be listed, so the tree copy fails.
    Sandbox::writeFile(db / "S001" / "bad\nname.txt", "unlistable");
    Sandbox::writeFile(db / "STORE.edb", "newer");

    EXPECT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 0);
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), oldCopy);
    EXPECT_EQ(Sandbox::readFile(backupDir() / "ecrsbkup.ini"), oldMarker);
    EXPECT_EQ(hiddenEntries(backupDir()), std::vector<std::string>{})
        << "the unfinished copy is removed";

    fs::remove(db / "S001" / "bad\nname.txt");
    ASSERT_EQ(run(AECRDB_OP_RESTORE, backupDir().string()), 1);
    EXPECT_EQ(snapshot(db), oldCopy) << "the old backup still restores";
}

// The new copy is in place when its marker cannot be written (the disk is
// full by then): the old copy and the old marker come back, and the old
// backup still restores.
TEST_F(OperationTest, ABackupWhoseMarkerCannotBeWrittenKeepsTheOldBackup) {
    ASSERT_EQ(run(AECRDB_OP_BACKUPCONNECT, backupDir().string()), 1);
    const auto oldCopy = snapshot(backupDir() / "ecrsbkup");
    const std::string oldMarker = Sandbox::readFile(backupDir() / "ecrsbkup.ini");
    // Tables small enough to be copied under a size limit the marker exceeds.
    Sandbox::writeFile(db / "STORE.edb", "s");
    Sandbox::writeFile(db / "REGISTER.edb", "r");
    ASSERT_LT(oldMarker.size(), 100u);

    EXPECT_EQ(testsupport::runInChild([&] {
                  if (!testsupport::limitFileSize(8)) return 2;
                  return run(AECRDB_OP_BACKUPCONNECT, backupDir().string());
              }),
              0);
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), oldCopy);
    EXPECT_EQ(Sandbox::readFile(backupDir() / "ecrsbkup.ini"), oldMarker);
    EXPECT_EQ(hiddenEntries(backupDir()), std::vector<std::string>{})
        << "the unfinished copy is removed";
}

TEST_F(OperationTest, ABackupLeavesNothingButTheCopyAndItsMarker) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(backupDir()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ecrsbkup", "ecrsbkup.ini"}));
}

TEST_F(OperationTest, ARestoreThatFailsPartWayLeavesTheDatabaseAsItWas) {
    ASSERT_EQ(run(AECRDB_OP_BACKUP, backupDir().string()), 1);
    // The template's folder S001 cannot be overwritten by a file of that
    // name, so the copy back fails after the template was copied.
    fs::remove_all(backupDir() / "ecrsbkup" / "S001");
    Sandbox::writeFile(backupDir() / "ecrsbkup" / "S001", "a file, not a folder");
    Sandbox::writeFile(backupDir() / "ecrsbkup" / "zzz.txt", "copied after S001 or before");
    Sandbox::writeFile(db / "STORE.edb", "changed since the backup");
    const auto before = snapshot(db);

    EXPECT_EQ(run(AECRDB_OP_RESTORE, backupDir().string()), 0);
    EXPECT_EQ(snapshot(db), before) << "neither the template nor a mixture";
    EXPECT_EQ(hiddenEntries(db), std::vector<std::string>{});
}

TEST_F(OperationTest, InitialiseReplacesTheDatabaseWithTheTemplate) {
    ASSERT_EQ(run(AECRDB_OP_INITIALIZE, ""), 1);
    EXPECT_EQ(snapshot(db), snapshot(sandbox.templateDir()));
}

TEST_F(OperationTest, InitialiseWithoutATemplateLeavesTheDatabaseAlone) {
    const auto current = snapshot(db);
    fs::remove_all(sandbox.templateDir());
    EXPECT_EQ(run(AECRDB_OP_INITIALIZE, ""), 0);
    EXPECT_EQ(snapshot(db), current);
}

TEST_F(OperationTest, ConnectionTablesBackUpAndRestore) {
    ASSERT_EQ(run(AECRDB_OP_BACKUPCONNECT, backupDir().string()), 1);
    EXPECT_EQ(marker("BACKUPTYPE"), "CONNECTBACKUP");
    const auto backedUp = snapshot(backupDir() / "ecrsbkup");
    ASSERT_EQ(backedUp.size(), 2u);
    EXPECT_EQ(backedUp.at("STORE.edb"), Sandbox::readFile(db / "STORE.edb"));
    EXPECT_EQ(backedUp.at("REGISTER.edb"), Sandbox::readFile(db / "REGISTER.edb"));

    Sandbox::writeFile(db / "STORE.edb", "changed");
    Sandbox::writeFile(db / "REGISTER.edb", "changed");
    Sandbox::writeFile(db / "BRANCH.edb", "changed, not a connection table");
    // The core tables are read at start; these are readable CSV.
    ASSERT_EQ(run(AECRDB_OP_RESTORECONNECT, backupDir().string()), 1);
    EXPECT_EQ(Sandbox::readFile(db / "STORE.edb"), backedUp.at("STORE.edb"));
    EXPECT_EQ(Sandbox::readFile(db / "REGISTER.edb"), backedUp.at("REGISTER.edb"));
    EXPECT_EQ(Sandbox::readFile(db / "BRANCH.edb"), "changed, not a connection table");

    // A whole-database restore refuses the connection backup.
    const auto current = snapshot(db);
    EXPECT_EQ(run(AECRDB_OP_RESTORE, backupDir().string()), 0);
    EXPECT_EQ(snapshot(db), current);
}

// Both restores leave the files of the database writable, also those that
// were read-only in the backup copy.
TEST_F(OperationTest, RestoresLeaveTheDatabaseWritable) {
    struct Case {
        int backup;
        int restore;
        const char* readOnlyFile;
    };
    const Case cases[] = {
        {AECRDB_OP_BACKUP, AECRDB_OP_RESTORE, "S001/M001/FILE002P.TXT"},
        {AECRDB_OP_BACKUPCONNECT, AECRDB_OP_RESTORECONNECT, "STORE.edb"},
    };
    const auto writable = [](const fs::path& file) {
        return (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnlyFile);
        ASSERT_EQ(run(c.backup, backupDir().string()), 1);
        const fs::path copy = backupDir() / "ecrsbkup" / c.readOnlyFile;
        fs::permissions(copy,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        ASSERT_FALSE(writable(copy));
        ASSERT_EQ(run(c.restore, backupDir().string()), 1);
        EXPECT_TRUE(writable(db / c.readOnlyFile));
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(OperationTest, ConnectionRestoreRefusesAnIncompleteBackup) {
    ASSERT_EQ(run(AECRDB_OP_BACKUPCONNECT, backupDir().string()), 1);
    fs::remove(backupDir() / "ecrsbkup" / "STORE.edb");
    Sandbox::writeFile(db / "REGISTER.edb", "\"StoreNo\"\r\n\"9\"\r\n");
    const auto current = snapshot(db);
    EXPECT_EQ(run(AECRDB_OP_RESTORECONNECT, backupDir().string()), 0);
    EXPECT_EQ(snapshot(db), current) << "neither table is replaced";
}

// The second table's copy fails after the first one could be copied (what a
// full disk does): neither table is replaced, and nothing staged is left.
TEST_F(OperationTest, AConnectionRestoreThatFailsPartWayReplacesNeitherTable) {
    ASSERT_EQ(run(AECRDB_OP_BACKUPCONNECT, backupDir().string()), 1);
    fs::remove(backupDir() / "ecrsbkup" / "STORE.edb");
    ASSERT_TRUE(testsupport::makeFifo(backupDir() / "ecrsbkup" / "STORE.edb"));
    Sandbox::writeFile(db / "REGISTER.edb", "\"StoreNo\"\r\n\"9\"\r\n");
    const auto current = snapshot(db);

    EXPECT_EQ(run(AECRDB_OP_RESTORECONNECT, backupDir().string()), 0);
    EXPECT_EQ(snapshot(db), current) << "neither table is replaced";
    EXPECT_EQ(hiddenEntries(db), std::vector<std::string>{});
}

TEST_F(OperationTest, BackupFoldersThatOverlapTheDatabaseAreRefused) {
    const auto current = snapshot(db);
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "canary.txt", "alive");
    fs::create_directories(backupDir());
    fs::create_directory_symlink(outside, backupDir() / "ecrsbkup");

    const std::string cases[] = {
        "relative/backup",       // relative to wherever we run
        "/",                     // the root itself
        db.string(),             // the database itself
        (db / "S001").string(),  // inside the database
        backupDir().string(),    // its ecrsbkup is a link to elsewhere
    };
    for (const std::string& backup : cases) {
        for (int code : {AECRDB_OP_BACKUP, AECRDB_OP_RESTORE, AECRDB_OP_BACKUPCONNECT,
                         AECRDB_OP_RESTORECONNECT}) {
            EXPECT_EQ(run(code, backup), 0) << backup << " " << code;
        }
    }
    EXPECT_EQ(snapshot(db), current);
    EXPECT_EQ(snapshot(outside), (std::map<std::string, std::string>{{"canary.txt", "alive"}}));
    EXPECT_FALSE(fs::exists(fs::path("relative")));
}

}  // namespace
}  // namespace aecrdbtest
