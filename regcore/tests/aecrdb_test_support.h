/*
 * Sets up each database API test in a sandbox. DbTest shortens the retry pause, lays a template
 * database of four tables and one clerk file into the sandbox template folder, and puts the
 * default pause back in TearDown. A test calls makeDatabase to copy that template into the folder
 * that the path API reports, opens a Connection, and drives one operation through run. run starts
 * the operation, passes the backup folder, sets the dialog flag, executes and ends, in that order.
 * snapshot turns a folder tree into a map, so two trees compare with one equality check.
 */
#pragma once

// Shared set-up of the database API tests: a sandbox installation with a
// template database, short retry pauses, and small helpers to look at trees.

#include "platform/retry.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"
#include "regcore/aecrdb.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace aecrdbtest {

namespace fs = std::filesystem;

// Column row of the template STORE table. Each .edb file is quoted CSV with CRLF line ends and its
// header first.
inline const char* const kStoreHeader =
    "\"StoreNo\",\"StoreName\",\"Clerk\",\"Comment\",\"BranchNo\",\"KivModelNo\","
    "\"KivSelType\",\"RegModelNo\",\"RegSelType\",\"ScanStartNo\",\"ChangeBusinessDay\","
    "\"Update\",\"ReadedData\"\r\n";

// Owns a connection for one test.
class Connection {
public:
    // Passes null to AecrdbCreateDBC, and the destructor deletes what it returned. Copying is
    // deleted so that the handle is deleted once only.
    Connection() : dbc_(AecrdbCreateDBC(nullptr)) {}
    ~Connection() { AecrdbDeleteDBC(dbc_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    AecrdbDBC* get() const { return dbc_; }

private:
    AecrdbDBC* dbc_;
};

// Every file below `root` with its contents, keyed by relative path.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    // A missing root gives an empty map, so a tree that was never written compares equal to an
    // empty one.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(entry.path(), root).string();
        // Folders get the marker "<dir>", so empty folders also count when two snapshots are
        // compared.
        files[rel] = entry.is_regular_file() ? testsupport::Sandbox::readFile(entry.path())
                                             : std::string("<dir>");
    }
    return files;
}

// The name under which callers pass the backup folder.
inline std::string backupArgName() {
    std::string name = LoadXmlResString("regcore", "CRDS_RUL_MSG_BACKUP");
    // Falls back to the key itself when the lookup yields an empty text, for example when no
    // language file is loaded.
    return name.empty() ? std::string("CRDS_RUL_MSG_BACKUP") : name;
}

class DbTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        // A 1 ms pause keeps failing retries short. TearDown restores kDefaultWait so that later
        // tests see the usual pause.
        platform::retry::setWait(std::chrono::milliseconds(1));
        writeTemplate();
    }
    void TearDown() override { platform::retry::setWait(platform::retry::kDefaultWait); }

    void writeTemplate() {
        const fs::path t = sandbox.templateDir();
        sandbox.writeFile(t / "STORE.edb", std::string(kStoreHeader) +
                                               "\"1\",\"Template store\",\"\",\"\",\"1\",\"1\","
                                               "\"0\",\"301\",\"0\",\"1\",\"0\",\"\",\"\"\r\n");
        sandbox.writeFile(t / "BRANCH.edb",
                          "\"BranchNo\",\"BranchName\",\"Clerk\",\"Comment\",\"Update\"\r\n"
                          "\"1\",\"Main\",\"\",\"\",\"\"\r\n");
        sandbox.writeFile(t / "REGISTER.edb",
                          "\"StoreNo\",\"RegNo\",\"RegName\",\"OperateStatus\",\"IPAddr\","
                          "\"Update\"\r\n\"1\",\"1\",\"Front\",\"1\",\"10.0.0.5\",\"\"\r\n");
        sandbox.writeFile(t / "KIV.edb",
                          "\"StoreNo\",\"KivNo\",\"KivName\",\"OperateStatus\",\"IPAddr\","
                          "\"Update\"\r\n");
        sandbox.writeFile(t / "S001" / "M001" / "FILE001P.TXT", "template clerks\r\n");
    }

    static fs::path databaseDir() {
        char buffer[260] = {};
        // The 260-byte buffer starts zeroed, so a failed call still yields an empty path rather
        // than garbage.
        EXPECT_EQ(AecrbsGetTL40DataBasePath(buffer), 1);
        return fs::path(buffer);
    }

    // A database folder initialised from the template.
    fs::path makeDatabase() {
        const fs::path db = databaseDir();
        fs::create_directories(db);
        // Copies the template's contents recursively into the database folder, which
        // create_directories made first.
        fs::copy(sandbox.templateDir(), db, fs::copy_options::recursive);
        return db;
    }

    fs::path backupDir() const { return sandbox.root() / "backup"; }

    // Starts `code`, passes the backup folder, executes and ends.
    static int run(AecrdbDBC* dbc, int code, const std::string& backup, int dialog = 0) {
        // A failed start returns -1 at once, so no end call follows it.
        if (AecrdbStartDatabase(dbc, code) != 1) return -1;
        // An empty backup string skips the argument, and the operation then runs without a backup
        // folder.
        if (!backup.empty()) AecrdbSetArgByString(dbc, backupArgName().c_str(), backup.c_str());
        AecrdbSetDatabaseDialog(dbc, dialog);
        const int result = AecrdbExecuteDatabase(dbc);
        // The end call is checked even when execution failed, so each started operation is also
        // ended.
        EXPECT_EQ(AecrdbEndDatabase(dbc), 1);
        return result;
    }
};

}  // namespace aecrdbtest
