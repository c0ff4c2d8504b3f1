// Connection life: seeding, database folder check, starting and ending
// operations, arguments.

#include "aecrdb_test_support.h"

#include "regcore/aecrbs_base.h"

namespace aecrdbtest {
namespace {

using Sandbox = testsupport::Sandbox;

TEST_F(DbTest, SeedsTheCoreTablesOnceFromTheTemplate) {
    const fs::path db = databaseDir();
    // The folder is made first because a connection never creates the database folder itself; it
    // only seeds a folder that is already there.
    fs::create_directories(db);
    {
        // The first connection lives only in this block, so it is released before the seeded files
        // are compared with the template.
        Connection first;
        ASSERT_NE(first.get(), nullptr);
    }
    for (const char* table : {"STORE.edb", "BRANCH.edb", "REGISTER.edb", "KIV.edb"})
        EXPECT_EQ(Sandbox::readFile(db / table), Sandbox::readFile(sandbox.templateDir() / table))
            << table;
    // S001 is a store folder, not a table, so it must not be copied from the template.
    EXPECT_FALSE(fs::exists(db / "S001")) << "only the four tables are seeded";

    // STORE.edb is given a changed row and BRANCH.edb is removed, so that any second seeding would
    // show as a restored file.
    Sandbox::writeFile(db / "STORE.edb", std::string(kStoreHeader) + "\"7\"\r\n");
    fs::remove(db / "BRANCH.edb");
    Connection second;
    EXPECT_EQ(Sandbox::readFile(db / "STORE.edb"), std::string(kStoreHeader) + "\"7\"\r\n");
    EXPECT_FALSE(fs::exists(db / "BRANCH.edb")) << "a seeded database is never seeded again";
}

// A folder holding only the caller's BRANCH.edb keeps that file as written, yet the missing
// STORE.edb is still copied in.
TEST_F(DbTest, SeedingNeverOverwritesATableThatIsThere) {
    const fs::path db = databaseDir();
    Sandbox::writeFile(db / "BRANCH.edb", "mine");
    Connection dbc;
    EXPECT_EQ(Sandbox::readFile(db / "BRANCH.edb"), "mine");
    EXPECT_TRUE(fs::exists(db / "STORE.edb"));
}

// Regression: the temporary folder was made only when the database folder
// was already there to be seeded.
TEST_F(DbTest, ConnectionMakesTheTemporaryFolderAlsoBeforeThereIsADatabase) {
    // The buffer starts zero-filled, and the path call returns 1 when it fills it.
    char temp[AECRBS_MAX_PATH] = {};
    ASSERT_EQ(AecrbsGetTL40TempPath(temp), 1);
    // The temporary folder is removed at the start of each round, so in both rounds it exists
    // afterwards only if this connection made it.
    for (const bool withDatabase : {false, true}) {
        SCOPED_TRACE(withDatabase ? "empty database folder" : "no database folder");
        fs::remove_all(temp);
        if (withDatabase) fs::create_directories(databaseDir());
        Connection dbc;
        ASSERT_NE(dbc.get(), nullptr);
        EXPECT_TRUE(fs::is_directory(temp));
        EXPECT_EQ(fs::exists(databaseDir()), withDatabase) << "seeding never makes the database";
    }
}

// The check returns 1 after it has built a missing folder from the template. It returns 0 when the
// folder is already there, and then leaves that folder's contents alone.
TEST_F(DbTest, CheckDatabaseDirectoryInitialisesOnlyAMissingFolder) {
    Connection dbc;
    const fs::path db = databaseDir();
    ASSERT_FALSE(fs::exists(db));
    EXPECT_EQ(AecrdbCheckDatabaseDirectory(dbc.get()), 1);
    // snapshot compares whole trees, so the new folder must equal the template file for file.
    EXPECT_EQ(snapshot(db), snapshot(sandbox.templateDir()));

    Sandbox::writeFile(db / "extra.txt", "kept");
    EXPECT_EQ(AecrdbCheckDatabaseDirectory(dbc.get()), 0) << "0: nothing was created";
    EXPECT_TRUE(fs::exists(db / "extra.txt"));
}

// Only one operation can be started at a time. The unknown code 1234 is refused with 0 and leaves
// nothing started, so the BACKUP start that follows succeeds.
TEST_F(DbTest, StartIsRefusedTwiceAndForUnknownCodes) {
    makeDatabase();
    Connection dbc;
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), 1234), 0);
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 1);
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 0);
    // End returns 1 only while an operation is started; the second End finds none.
    EXPECT_EQ(AecrdbEndDatabase(dbc.get()), 1);
    EXPECT_EQ(AecrdbEndDatabase(dbc.get()), 0) << "nothing left to end";
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_RESTORE), 1);
    // Abort also clears the started operation, which is why the next RESTORE start is accepted.
    EXPECT_EQ(AecrdbAbortDatabase(dbc.get()), 1);
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_RESTORE), 1);
}

// Start reads the core tables. A missing KIV.edb refuses the start, while a KIV.edb holding only
// its header line is accepted.
TEST_F(DbTest, StartFailsWhenACoreTableIsMissing) {
    const fs::path db = makeDatabase();
    fs::remove(db / "KIV.edb");
    Connection dbc;
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 0);
    Sandbox::writeFile(db / "KIV.edb", "\"StoreNo\"\r\n");
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 1);
}

// Regression: a core table that is a folder read as a table of 0 rows, and
// the operation started on that broken database.
TEST_F(DbTest, StartFailsWhenACoreTableIsAFolder) {
    const fs::path db = makeDatabase();
    fs::remove(db / "STORE.edb");
    // The entry inside makes STORE.edb a non-empty folder in place of the table file.
    fs::create_directories(db / "STORE.edb" / "inside");
    Connection dbc;
    EXPECT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 0);

    AecrdbSFR* reader = AecrdbCreateSFR(dbc.get(), "STORE");
    ASSERT_NE(reader, nullptr);
    // -1 marks a table that cannot be read, which sets it apart from an empty table of 0 rows.
    EXPECT_EQ(AecrdbReadRecordSFR(reader), -1) << "a folder is no table file";
    AecrdbDeleteSFR(reader);
}

// Before any Start, every argument, dialog, output and execute call returns 0.
TEST_F(DbTest, OperationFunctionsNeedAStartedOperation) {
    makeDatabase();
    Connection dbc;
    AecrdbDBC* c = dbc.get();
    EXPECT_EQ(AecrdbSetArgByString(c, "a", "b"), 0);
    EXPECT_EQ(AecrdbSetArgByInteger(c, "a", 1), 0);
    EXPECT_EQ(AecrdbSetArgNull(c, "a"), 0);
    EXPECT_EQ(AecrdbResetArgs(c), 0);
    EXPECT_EQ(AecrdbSetDatabaseDialog(c, 1), 0);
    EXPECT_EQ(AecrdbSetOutFile(c, "/tmp/x"), 0);
    EXPECT_EQ(AecrdbExecuteDatabase(c), 0);

    ASSERT_EQ(AecrdbStartDatabase(c, AECRDB_OP_BACKUP), 1);
    EXPECT_EQ(AecrdbSetArgByString(c, "a", "b"), 1);
    EXPECT_EQ(AecrdbSetArgByInteger(c, "n", 3), 1);
    EXPECT_EQ(AecrdbSetArgNull(c, "a"), 1);
    // An empty argument name is refused even while an operation is started.
    EXPECT_EQ(AecrdbSetArgByString(c, "", "b"), 0);
    // A null output file is accepted.
    EXPECT_EQ(AecrdbSetOutFile(c, nullptr), 1);
    EXPECT_EQ(AecrdbResetArgs(c), 1);
    EXPECT_EQ(AecrdbAbortDatabase(c), 1);

    // A null connection is refused with 0 by both Start and Delete.
    EXPECT_EQ(AecrdbStartDatabase(nullptr, AECRDB_OP_BACKUP), 0);
    EXPECT_EQ(AecrdbDeleteDBC(nullptr), 0);
}

TEST_F(DbTest, DeleteDataStartsButHasNoWork) {
    const fs::path db = makeDatabase();
    const auto before = snapshot(db);
    Connection dbc;
    // DELETEDATA returns 0 from run and leaves the database tree exactly as it was before.
    EXPECT_EQ(run(dbc.get(), AECRDB_OP_DELETEDATA, backupDir().string()), 0);
    EXPECT_EQ(snapshot(db), before);
}

// The argument list is made outside the connection and only lent to it with ShareArgs. Execute
// uses it, as the marker file shows, and after End the caller still reads the list and deletes it.
TEST_F(DbTest, SharedArgumentsAreUsedAndStayTheCallers) {
    makeDatabase();
    Connection dbc;
    AecrbsArgList* shared = AecrbsCreateARGR(0);
    const std::string backup = backupDir().string();
    AecrbsSetArgByString(shared, backupArgName().c_str(), backup.c_str());

    ASSERT_EQ(AecrdbStartDatabase(dbc.get(), AECRDB_OP_BACKUP), 1);
    // A null list is refused, and the list given next is the one Execute uses.
    EXPECT_EQ(AecrdbShareArgs(dbc.get(), nullptr), 0);
    ASSERT_EQ(AecrdbShareArgs(dbc.get(), shared), 1);
    EXPECT_EQ(AecrdbExecuteDatabase(dbc.get()), 1);
    EXPECT_EQ(AecrdbEndDatabase(dbc.get()), 1);

    // Still the caller's, still whole after the operation ended.
    const char* value = nullptr;
    EXPECT_EQ(AecrbsGetArgByString(shared, backupArgName().c_str(), &value), 1);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value), backup);
    // The caller deletes the list only after End; the list is still intact at that point.
    AecrbsDeleteARGR(shared);
    EXPECT_TRUE(fs::exists(backupDir() / "ecrsbkup.ini"));
}

TEST_F(DbTest, DeletingAStartedConnectionReleasesEverything) {
    makeDatabase();
    // A null APC handle is accepted.
    AecrdbDBC* dbc = AecrdbCreateDBC(nullptr);
    ASSERT_EQ(AecrdbStartDatabase(dbc, AECRDB_OP_BACKUP), 1);
    AecrdbSetArgByString(dbc, "x", "y");
    EXPECT_EQ(AecrdbDeleteDBC(dbc), 1);  // leaks show under the sanitizer

    AecrbsAPC* apc = AecrbsCreateAPC();
    AecrdbDBC* withApc = AecrdbCreateDBC(apc);
    ASSERT_NE(withApc, nullptr);
    EXPECT_EQ(AecrdbDeleteDBC(withApc), 1);
    // Deleting the connection does not delete the APC handle it was given, so this later delete of
    // the handle still returns 1.
    EXPECT_EQ(AecrbsDeleteAPC(apc), 1) << "a given handle stays the caller's";
}

}  // namespace
}  // namespace aecrdbtest
