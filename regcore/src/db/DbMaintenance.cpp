#include "db/DbMaintenance.h"

#include "db/DbBackupMarker.h"
#include "db/DbConnection.h"
#include "db/DbFolders.h"
#include "db/DbRetry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"

#include <array>

namespace regcore::db {

namespace {

// The connection tables, in the order they are copied.
constexpr std::array<const char*, 2> kConnectTables = {"REGISTER.edb", "STORE.edb"};

std::string backupArgName() {
    std::string name = LoadXmlResString("regcore", "CRDS_RUL_MSG_BACKUP");
    // Without a language file the callers cannot look the name up either;
    // they and we then agree on the key itself.
    if (name.empty()) name = "CRDS_RUL_MSG_BACKUP";
    return name;
}

const char* backupArg(AecrdbDBC& dbc) {
    const char* value = nullptr;
    if (AecrbsGetArgByString(dbc.args, backupArgName().c_str(), &value) != 1) return nullptr;
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Everything an initialisation needs, checked before the database is touched.
struct InitPlan {
    std::string database;
    std::string templ;
    std::string temp;
};

std::optional<InitPlan> planInitialise(const std::string& database) {
    if (!isTreeFolder(database)) return std::nullopt;
    const auto templ = templateFolder();
    const auto temp = suiteTempFolder();
    if (!templ || !temp || !isFolder(*templ)) return std::nullopt;
    // Deleting the database must never take the template with it.
    if (foldersOverlap(*templ, database)) return std::nullopt;
    return InitPlan{database, *templ, *temp};
}

bool initialise(const InitPlan& plan) {
    const char* database = plan.database.c_str();
    if (platform::files::exists(plan.database)) {
        if (!withRetries([&] { return AecrbsResetAttribute(database) == 1; })) return false;
        if (!withRetries([&] { return AecrbsDeleteDirectory(database) == 1; })) return false;
    }
    if (!withRetries([&] { return AecrbsCopyDirectory(plan.templ.c_str(), database) == 1; }))
        return false;
    return withRetries([&] { return AecrbsMakeDirectory(plan.temp.c_str()) == 1; });
}

// The backup layout of the connection's backup argument, when its copy
// folder does not overlap the database folder: a backup inside the database
// would be wiped by the restore that needs it, and a database inside the
// copy folder by the next backup.
std::optional<BackupLayout> layoutFor(AecrdbDBC& dbc) {
    auto layout = backupLayout(backupArg(dbc));
    if (!layout || !isTreeFolder(dbc.databaseFolder)) return std::nullopt;
    if (foldersOverlap(layout->folder, dbc.databaseFolder)) return std::nullopt;
    return layout;
}

bool copyConnectTables(const std::string& from, const std::string& to) {
    for (const char* table : kConnectTables) {
        const std::string source = platform::paths::join(from, table);
        const std::string target = platform::paths::join(to, table);
        if (!withRetries([&] { return AecrbsCopyFile(source.c_str(), target.c_str(), 0) == 1; }))
            return false;
    }
    return true;
}

int backUp(AecrdbDBC& dbc, BackupType type) {
    const auto layout = layoutFor(dbc);
    if (!layout || !isFolder(dbc.databaseFolder)) return 0;
    const char* folder = layout->folder.c_str();

    // From here on the old backup is no longer whole: its marker goes first.
    if (!withRetries([&] { return removeMarker(*layout); })) return 0;
    if (platform::files::exists(layout->folder)) {
        if (!withRetries([&] { return AecrbsResetAttribute(folder) == 1; })) return 0;
        if (!withRetries([&] { return AecrbsDeleteDirectory(folder) == 1; })) return 0;
    }
    if (!withRetries([&] { return AecrbsMakeDirectory(folder) == 1; })) return 0;

    const bool copied =
        type == BackupType::System ? withRetries([&] {
            return AecrbsCopyDirectory(dbc.databaseFolder.c_str(), folder) == 1;
        })
                                   : copyConnectTables(dbc.databaseFolder, layout->folder);
    // The marker vouches for the copy, so the copy reaches the disk first.
    if (!copied || !flushToDisk(layout->folder)) return 0;
    return withRetries([&] { return writeMarker(*layout, type); }) ? 1 : 0;
}

int restoreSystem(AecrdbDBC& dbc) {
    const auto layout = layoutFor(dbc);
    if (!layout || !isFolder(layout->folder) || !hasValidMarker(*layout, BackupType::System))
        return 0;
    const auto plan = planInitialise(dbc.databaseFolder);
    if (!plan) return 0;

    if (!initialise(*plan)) return 0;
    const char* database = dbc.databaseFolder.c_str();
    if (!withRetries([&] { return AecrbsCopyDirectory(layout->folder.c_str(), database) == 1; })) {
        // Never leave a mixture of template and backup: a failed restore
        // leaves the initialised template database.
        initialise(*plan);
        return 0;
    }
    return withRetries([&] { return AecrbsResetAttribute(database) == 1; }) ? 1 : 0;
}

int restoreConnect(AecrdbDBC& dbc) {
    const auto layout = layoutFor(dbc);
    if (!layout || !isFolder(layout->folder) || !hasValidMarker(*layout, BackupType::Connect) ||
        !isFolder(dbc.databaseFolder))
        return 0;
    // Both tables must be there before either is replaced.
    for (const char* table : kConnectTables) {
        if (AecrbsCheckFile(platform::paths::join(layout->folder, table).c_str()) < 0) return 0;
    }
    if (!copyConnectTables(layout->folder, dbc.databaseFolder)) return 0;
    const char* database = dbc.databaseFolder.c_str();
    return withRetries([&] { return AecrbsResetAttribute(database) == 1; }) ? 1 : 0;
}

}  // namespace

bool createAndInitialise(const std::string& databaseFolder) {
    const auto plan = planInitialise(databaseFolder);
    if (!plan) return false;
    if (!withRetries([&] { return AecrbsMakeDirectory(databaseFolder.c_str()) == 1; }))
        return false;
    return initialise(*plan);
}

int runOperation(AecrdbDBC& dbc) {
    if (dbc.operationClass != kMaintenanceClass) return 0;
    switch (dbc.operationCode) {
        case AECRDB_OP_INITIALIZE: {
            const auto plan = planInitialise(dbc.databaseFolder);
            return plan && initialise(*plan) ? 1 : 0;
        }
        case AECRDB_OP_BACKUP:
            return backUp(dbc, BackupType::System);
        case AECRDB_OP_RESTORE:
            return restoreSystem(dbc);
        case AECRDB_OP_BACKUPCONNECT:
            return backUp(dbc, BackupType::Connect);
        case AECRDB_OP_RESTORECONNECT:
            return restoreConnect(dbc);
        default:
            return 0;  // "delete data" has no work
    }
}

}  // namespace regcore::db
