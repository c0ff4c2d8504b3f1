// Connection, core tables and the life of one operation.

#include "db/DbConnection.h"

#include "db/DbFolders.h"
#include "db/DbMaintenance.h"
#include "db/DbTableReader.h"
#include "db/DbTables.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/ProgressRunner.h"
#include "regcore/aecrbs_paths.h"

#include <new>

namespace {

using regcore::db::kMaintenanceClass;

constexpr std::array<const char*, 4> kCoreTables = {"BRANCH", "STORE", "REGISTER", "KIV"};
constexpr std::array<const char*, 4> kSeedFiles = {"STORE.edb", "BRANCH.edb", "REGISTER.edb",
                                                   "KIV.edb"};

// A new database folder gets the core tables of the template folder, once:
// the presence of "STORE.edb" says it already has them. A missing database
// folder is left alone; AecrdbCheckDatabaseDirectory initialises it whole.
void seedDatabase(const std::string& database) {
    if (!platform::files::isDirectory(database)) return;
    if (platform::files::exists(platform::paths::join(database, "STORE.edb"))) return;
    if (const auto templ = regcore::db::templateFolder()) {
        for (const char* file : kSeedFiles) {
            const std::string from = platform::paths::join(*templ, file);
            const std::string to = platform::paths::join(database, file);
            if (platform::files::exists(from)) AecrbsCopyFile(from.c_str(), to.c_str(), 1);
        }
    }
    char temp[260] = {};
    if (AecrbsGetTL40TempPath(temp) == 1) AecrbsMakeDirectory(temp);
}

void closeCoreTables(AecrdbDBC& dbc) {
    if (dbc.openCount > 0) --dbc.openCount;
    if (dbc.openCount > 0) return;
    for (std::size_t i = 0; i < dbc.coreReaders.size(); ++i) {
        AecrdbDeleteSFR(dbc.coreReaders[i]);
        dbc.coreReaders[i] = nullptr;
        dbc.coreRowCounts[i] = 0;
    }
    dbc.coreTablesOpen = false;
}

bool openCoreTables(AecrdbDBC& dbc) {
    if (dbc.openCount++ > 0) return true;
    for (std::size_t i = 0; i < kCoreTables.size(); ++i) {
        dbc.coreReaders[i] = AecrdbCreateSFR(&dbc, kCoreTables[i]);
        const int rows =
            dbc.coreReaders[i] != nullptr ? AecrdbReadRecordSFR(dbc.coreReaders[i]) : -1;
        if (rows < 0) {
            dbc.openCount = 1;
            closeCoreTables(dbc);
            return false;
        }
        dbc.coreRowCounts[i] = rows;
    }
    dbc.coreTablesOpen = true;
    return true;
}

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

void endOperation(AecrdbDBC& dbc) {
    dbc.outFile.clear();
    if (dbc.ownArgs) AecrbsDeleteARGR(dbc.args);
    dbc.args = nullptr;
    dbc.ownArgs = false;
    dbc.sharedArgs = false;
    dbc.operationCode = 0;
    dbc.dialog = false;
    dbc.started = false;
    closeCoreTables(dbc);
}

int runWork(int, void* connection) {
    return regcore::db::runOperation(*static_cast<AecrdbDBC*>(connection));
}

}  // namespace

extern "C" {

AecrdbDBC* AecrdbCreateDBC(AecrbsAPC* apc) {
    const auto database = regcore::db::databaseFolder();
    if (!database) return nullptr;
    auto* dbc = new (std::nothrow) AecrdbDBC;
    if (dbc == nullptr) return nullptr;
    if (apc != nullptr) {
        dbc->apc = apc;
        dbc->givenApc = true;
    } else {
        dbc->apc = AecrbsCreateAPC();
        if (dbc->apc == nullptr) {
            delete dbc;
            return nullptr;
        }
        dbc->ownApc = true;
    }
    dbc->databaseFolder = *database;
    seedDatabase(dbc->databaseFolder);
    return dbc;
}

int AecrdbDeleteDBC(AecrdbDBC* dbc) {
    if (dbc == nullptr) return 0;
    if (dbc->started) endOperation(*dbc);
    while (dbc->openCount > 0) closeCoreTables(*dbc);
    if (dbc->ownApc) AecrbsDeleteAPC(dbc->apc);
    delete dbc;
    return 1;
}

int AecrdbCheckDatabaseDirectory(AecrdbDBC* dbc) {
    if (dbc == nullptr) return 0;
    if (platform::files::exists(dbc->databaseFolder)) return 0;
    return regcore::db::createAndInitialise(dbc->databaseFolder) ? 1 : 0;
}

int AecrdbStartDatabase(AecrdbDBC* dbc, int operation) {
    if (dbc == nullptr || dbc->started) return 0;
    if (!openCoreTables(*dbc)) return 0;
    if (messageKey(operation) == nullptr) {
        closeCoreTables(*dbc);
        return 0;
    }
    AecrbsArgList* args = AecrbsCreateARGR(0);
    if (args == nullptr) {
        closeCoreTables(*dbc);
        return 0;
    }
    dbc->operationClass = kMaintenanceClass;
    dbc->operationCode = operation;
    dbc->args = args;
    dbc->ownArgs = true;
    dbc->sharedArgs = false;
    dbc->started = true;
    dbc->outFile.clear();
    dbc->dialog = false;
    return 1;
}

int AecrdbSetArgByString(AecrdbDBC* dbc, const char* name, const char* value) {
    if (dbc == nullptr || !dbc->started) return 0;
    return AecrbsSetArgByString(dbc->args, name, value);
}

int AecrdbSetArgByInteger(AecrdbDBC* dbc, const char* name, int value) {
    if (dbc == nullptr || !dbc->started) return 0;
    return AecrbsSetArgByInteger(dbc->args, name, value);
}

int AecrdbSetArgNull(AecrdbDBC* dbc, const char* name) {
    if (dbc == nullptr || !dbc->started) return 0;
    return AecrbsSetArgNull(dbc->args, name);
}

int AecrdbResetArgs(AecrdbDBC* dbc) {
    if (dbc == nullptr || !dbc->started) return 0;
    return AecrbsResetArgs(dbc->args);
}

int AecrdbShareArgs(AecrdbDBC* dbc, AecrbsArgList* list) {
    if (dbc == nullptr || !dbc->started || list == nullptr) return 0;
    if (dbc->ownArgs) AecrbsDeleteARGR(dbc->args);
    dbc->args = list;
    dbc->ownArgs = false;
    dbc->sharedArgs = true;
    return 1;
}

int AecrdbSetDatabaseDialog(AecrdbDBC* dbc, int flag) {
    if (dbc == nullptr || !dbc->started) return 0;
    dbc->dialog = flag == 1;
    return 1;
}

int AecrdbSetOutFile(AecrdbDBC* dbc, const char* path) {
    if (dbc == nullptr || !dbc->started) return 0;
    dbc->outFile = path != nullptr ? path : "";
    return 1;
}

int AecrdbExecuteDatabase(AecrdbDBC* dbc) {
    if (dbc == nullptr || !dbc->started) return 0;
    // "Delete data" has no work: nothing to run and nothing to show.
    if (dbc->operationCode == AECRDB_OP_DELETEDATA) return 0;
    if (!dbc->dialog) return regcore::db::runOperation(*dbc);
    const std::string title = LoadXmlResString("regcore", "CRDS_RUL_MSG_DATABASE");
    const std::string message = LoadXmlResString("regcore", messageKey(dbc->operationCode));
    return regcore::progressRunner().Run(0, title.c_str(), message.c_str(), runWork, dbc);
}

int AecrdbEndDatabase(AecrdbDBC* dbc) {
    if (dbc == nullptr || !dbc->started) return 0;
    endOperation(*dbc);
    return 1;
}

int AecrdbAbortDatabase(AecrdbDBC* dbc) {
    if (dbc == nullptr) return 0;
    if (dbc->started) endOperation(*dbc);
    return 1;
}

}  // extern "C"
