// Connection, core tables and the life of one operation.

#include "db/DbConnection.h"

#include "base/CApiGuard.h"
#include "db/DbFolders.h"
#include "db/DbMaintenance.h"
#include "db/DbTableReader.h"
#include "db/DbTables.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/ProgressRunner.h"
#include "regcore/aecrbs_paths.h"

#include <memory>

namespace {

using regcore::base::guarded;
using regcore::db::kCoreTables;
using regcore::db::kMaintenanceClass;

// The tables seedDatabase copies from the template; the first one doubles as the "already seeded"
// test.
constexpr std::array<const char*, 4> kSeedFiles = {"STORE.edb", "BRANCH.edb", "REGISTER.edb",
                                                   "KIV.edb"};

// A new database folder gets the core tables of the template folder, once:
// the presence of "STORE.edb" says it already has them. A missing database
// folder is not made here (AecrdbCheckDatabaseDirectory initialises it
// whole), but the suite's temporary folder is: a connection to a database
// that is still to be made gets it all the same.
void seedDatabase(const std::string& database) {
    if (platform::files::exists(platform::paths::join(database, "STORE.edb"))) return;
    // Without a template folder, or when the database folder is not a directory, nothing is
    // copied.
    if (const auto templ = regcore::db::templateFolder();
        templ && platform::files::isDirectory(database)) {
        for (const char* file : kSeedFiles) {
            const std::string from = platform::paths::join(*templ, file);
            const std::string to = platform::paths::join(database, file);
            // A table absent from the template is skipped; a failed copy is not reported.
            if (platform::files::exists(from)) AecrbsCopyFile(from.c_str(), to.c_str(), 1);
        }
    }
    char temp[AECRBS_MAX_PATH] = {};
    if (AecrbsGetTL40TempPath(temp) == 1) AecrbsMakeDirectory(temp);
}

// openCount is a reference count: only the last close deletes the readers, and a count already at
// zero stays there.
void closeCoreTables(AecrdbDBC& dbc) {
    if (dbc.openCount > 0) --dbc.openCount;
    if (dbc.openCount > 0) return;
    for (AecrdbSFR*& reader : dbc.coreReaders) {
        AecrdbDeleteSFR(reader);
        reader = nullptr;
    }
}

// A core table that cannot be read (missing, a folder, not enough memory)
// fails the opening: no operation starts on a broken database.
bool openCoreTables(AecrdbDBC& dbc) {
    // Post-increment: only the first opener (count 0 to 1) creates the readers; later ones just
    // count.
    if (dbc.openCount++ > 0) return true;
    for (std::size_t i = 0; i < kCoreTables.size(); ++i) {
        dbc.coreReaders[i] = AecrdbCreateSFR(&dbc, kCoreTables[i]);
        if (dbc.coreReaders[i] == nullptr || AecrdbReadRecordSFR(dbc.coreReaders[i]) < 0) {
            // Forcing the count to 1 makes the close below drop it to 0 and delete every reader
            // slot, undoing a partial open.
            dbc.openCount = 1;
            closeCoreTables(dbc);
            return false;
        }
    }
    return true;
}

// Also decides which operations start: an unknown code gives nullptr, so AecrdbStartDatabase makes
// no argument list and fails.
const char* messageKey(int code) {
    switch (code) {
        case AECRDB_OP_INITIALIZE:
            return "CRDS_RUL_MSG_INITIALIZESYSTEM";
        case AECRDB_OP_BACKUP:
            return "CRDS_RUL_MSG_BACKUPSYSTEM";
        case AECRDB_OP_RESTORE:
            return "CRDS_RUL_MSG_RESTORESYSTEM";
        case AECRDB_OP_DELETEDATA:
            return "CRDS_RUL_MSG_DELETEDATA";
        case AECRDB_OP_BACKUPCONNECT:
            return "CRDS_RUL_MSG_BACKUPCONNECTINFO";
        case AECRDB_OP_RESTORECONNECT:
            return "CRDS_RUL_MSG_RESTORECONNECTINFO";
        default:
            return nullptr;
    }
}

// Argument lists handed in by AecrdbShareArgs belong to the caller and are not freed here; the
// core-table reference taken at start is released.
void endOperation(AecrdbDBC& dbc) {
    if (dbc.ownArgs) AecrbsDeleteARGR(dbc.args);
    dbc.args = nullptr;
    dbc.ownArgs = false;
    dbc.operationCode = 0;
    dbc.dialog = false;
    dbc.started = false;
    closeCoreTables(dbc);
}

// Callback for the progress runner: the int is ignored and the pointer is the connection passed to
// Run.
int runWork(int, void* connection) {
    return regcore::db::runOperation(*static_cast<AecrdbDBC*>(connection));
}

}  // namespace

extern "C" {

// No database folder means no connection; a private APC is made only when the caller passes none.
AecrdbDBC* AecrdbCreateDBC(AecrbsAPC* apc) {
    return guarded(nullptr, [&]() -> AecrdbDBC* {
        const auto database = regcore::db::databaseFolder();
        if (!database) return nullptr;
        auto dbc = std::make_unique<AecrdbDBC>();
        dbc->databaseFolder = *database;
        if (apc == nullptr) {
            dbc->ownApc = AecrbsCreateAPC();
            if (dbc->ownApc == nullptr) return nullptr;
        }
        seedDatabase(dbc->databaseFolder);
        return dbc.release();
    });
}

// Ends a running operation, then drains every remaining core-table reference so the readers are
// deleted whatever the count.
int AecrdbDeleteDBC(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr) return 0;
        if (dbc->started) endOperation(*dbc);
        while (dbc->openCount > 0) closeCoreTables(*dbc);
        AecrbsDeleteAPC(dbc->ownApc);
        delete dbc;
        return 1;
    });
}

// 0 means both a null connection and an existing folder.
int AecrdbCheckDatabaseDirectory(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr) return 0;
        // An existing folder is left as it is: 0 says "nothing was created".
        if (platform::files::exists(dbc->databaseFolder)) return 0;
        return regcore::db::createAndInitialise(dbc->databaseFolder) ? 1 : 0;
    });
}

// One operation at a time: a second start before end or abort fails.
int AecrdbStartDatabase(AecrdbDBC* dbc, int operation) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || dbc->started) return 0;
        if (!openCoreTables(*dbc)) return 0;
        AecrbsArgList* args = messageKey(operation) != nullptr ? AecrbsCreateARGR(0) : nullptr;
        // Undoes the table reference taken just above.
        if (args == nullptr) {
            closeCoreTables(*dbc);
            return 0;
        }
        dbc->operationClass = kMaintenanceClass;
        dbc->operationCode = operation;
        dbc->args = args;
        dbc->ownArgs = true;
        dbc->started = true;
        dbc->dialog = false;
        return 1;
    });
}

// The argument setters only work between start and end and write to the current list, which may be
// a shared one.
int AecrdbSetArgByString(AecrdbDBC* dbc, const char* name, const char* value) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        return AecrbsSetArgByString(dbc->args, name, value);
    });
}

int AecrdbSetArgByInteger(AecrdbDBC* dbc, const char* name, int value) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        return AecrbsSetArgByInteger(dbc->args, name, value);
    });
}

int AecrdbSetArgNull(AecrdbDBC* dbc, const char* name) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        return AecrbsSetArgNull(dbc->args, name);
    });
}

int AecrdbResetArgs(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        return AecrbsResetArgs(dbc->args);
    });
}

int AecrdbShareArgs(AecrdbDBC* dbc, AecrbsArgList* list) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started || list == nullptr) return 0;
        // An owned list is freed before the caller's list takes its place; from then on
        // endOperation leaves it alone.
        if (dbc->ownArgs) AecrbsDeleteARGR(dbc->args);
        dbc->args = list;
        dbc->ownArgs = false;
        return 1;
    });
}

int AecrdbSetDatabaseDialog(AecrdbDBC* dbc, int flag) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        // Only exactly 1 turns the dialog on: a flag of 2 turns it off.
        dbc->dialog = flag == 1;
        return 1;
    });
}

int AecrdbSetOutFile(AecrdbDBC* dbc, const char* /*path*/) {
    return guarded(0, [&]() -> int {
        // No operation writes an output file: the path is
        // accepted and not kept.
        return dbc != nullptr && dbc->started ? 1 : 0;
    });
}

int AecrdbExecuteDatabase(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        // "Delete data" has no work: nothing to run and nothing to show.
        if (dbc->operationCode == AECRDB_OP_DELETEDATA) return 0;
        // Without the dialog the work runs directly; with it, the work runs through the progress
        // runner, titled from the code's message key, which start has already checked is known.
        if (!dbc->dialog) return regcore::db::runOperation(*dbc);
        const std::string title = LoadXmlResString("regcore", "CRDS_RUL_MSG_DATABASE");
        const std::string message = LoadXmlResString("regcore", messageKey(dbc->operationCode));
        return regcore::progressRunner().Run(0, title.c_str(), message.c_str(), runWork, dbc);
    });
}

int AecrdbEndDatabase(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr || !dbc->started) return 0;
        endOperation(*dbc);
        return 1;
    });
}

// Unlike end, abort succeeds on any non-null connection, whether or not an operation is running.
int AecrdbAbortDatabase(AecrdbDBC* dbc) {
    return guarded(0, [&]() -> int {
        if (dbc == nullptr) return 0;
        if (dbc->started) endOperation(*dbc);
        return 1;
    });
}

}  // extern "C"
