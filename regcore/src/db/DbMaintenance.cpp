#include "db/DbMaintenance.h"

#include "db/DbBackupMarker.h"
#include "db/DbConnection.h"
#include "db/DbFolders.h"
#include "db/DbRetry.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"

#include <array>
#include <filesystem>
#include <optional>

namespace regcore::db {

namespace {

namespace fs = std::filesystem;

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

// A tree of our own making that goes again unless it is kept.
class TemporaryTree {
public:
    explicit TemporaryTree(fs::path path) : path_(std::move(path)) {}
    ~TemporaryTree() {
        if (!path_.empty()) platform::folders::removeTree(path_);
    }
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;
    void keep() { path_.clear(); }

private:
    fs::path path_;
};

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

// Replaces the contents of the database folder with the template and, for a
// restore, the backup copy over it. The old contents are set aside inside the
// folder first (platform::folders::ContentsAside) and dropped only once the
// new contents are complete; any failure on the way puts them back, so a
// failed initialise or restore leaves the database as it was, never emptied.
// A database folder reached through a link is refilled where the link leads;
// the link stays. Nothing is followed out of the tree: links inside it are
// set aside and dropped as links.
bool replaceDatabase(const InitPlan& plan, const std::string* backupCopy) {
    const char* database = plan.database.c_str();
    if (!platform::files::exists(plan.database) &&
        !withRetries([&] { return AecrbsMakeDirectory(database) == 1; }))
        return false;

    std::optional<platform::folders::ContentsAside> old;
    if (!withRetries([&] { return old.emplace(plan.database).movedAside(); })) return false;

    const bool filled =
        withRetries([&] { return AecrbsCopyDirectory(plan.templ.c_str(), database) == 1; }) &&
        (backupCopy == nullptr ||
         withRetries([&] { return AecrbsCopyDirectory(backupCopy->c_str(), database) == 1; }));
    if (!filled) {
        // Never a mixture of template, backup and old data: the old contents
        // come back whole.
        old->putBack();
        return false;
    }
    // The new database is complete; should the old contents not all go, the
    // rest stays in the hidden folder inside it, out of every listing.
    withRetries([&] { return old->drop(); });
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

// A backup is made whole beside the old one and only then takes its place:
// a backup that fails half way (a full disk, an unreadable file) leaves the
// old backup and its marker as they were.
int backUp(AecrdbDBC& dbc, BackupType type) {
    const auto layout = layoutFor(dbc);
    if (!layout || !isFolder(dbc.databaseFolder)) return 0;
    if (!withRetries([&] { return AecrbsMakeDirectory(layout->root.c_str()) == 1; })) return 0;

    // The new copy goes into a fresh hidden folder of the backup folder.
    const auto fresh = platform::folders::makeUniqueFolder(layout->root, ".ecrsbkup-new-");
    if (!fresh) return 0;
    TemporaryTree freshGuard(*fresh);
    platform::files::setOpenAccess(*fresh);
    const std::string copy = fresh->string();
    const bool copied = type == BackupType::System ? withRetries([&] {
        return AecrbsCopyDirectory(dbc.databaseFolder.c_str(), copy.c_str()) == 1;
    })
                                                   : copyConnectTables(dbc.databaseFolder, copy);
    // The marker vouches for the copy, so the copy reaches the disk first.
    if (!copied || !flushToDisk(copy)) return 0;

    // The swap. The marker goes first: it must never vouch for a copy it was
    // not written for. It is moved aside rather than rewritten, so that it
    // can come back without room on the disk. Should the swap or the new
    // marker fail, the old copy and its marker return.
    const std::string markerAside = platform::paths::join(layout->root, ".ecrsbkup-old.ini");
    const bool hadMarker = platform::files::exists(layout->marker);
    if (hadMarker &&
        !withRetries([&] { return platform::files::rename(layout->marker, markerAside); }))
        return 0;
    auto giveBackMarker = [&] {
        if (hadMarker) platform::files::rename(markerAside, layout->marker);
    };
    std::optional<fs::path> retired;
    if (platform::files::exists(layout->folder)) {
        retired = platform::folders::makeUniqueFolder(layout->root, ".ecrsbkup-old-");
        // A directory renamed onto an empty one replaces it.
        if (!retired || !platform::files::rename(layout->folder, *retired)) {
            if (retired) platform::folders::removeTree(*retired);
            giveBackMarker();
            return 0;
        }
    }
    auto giveBackCopy = [&] {
        if (retired) platform::files::rename(*retired, layout->folder);
        giveBackMarker();
    };
    if (!platform::files::rename(*fresh, layout->folder)) {
        giveBackCopy();
        return 0;
    }
    if (!withRetries([&] { return writeMarker(*layout, type); })) {
        // The new copy goes back to its hidden name, where its guard drops it.
        removeMarker(*layout);
        if (!platform::files::rename(layout->folder, *fresh)) return 0;
        giveBackCopy();
        return 0;
    }
    freshGuard.keep();
    // The old copy and marker go last (also a marker a killed backup left
    // aside); a rest that cannot go stays hidden.
    platform::files::removeFile(markerAside);
    if (retired) withRetries([&] { return platform::folders::removeTree(*retired); });
    return 1;
}

int restoreSystem(AecrdbDBC& dbc) {
    const auto layout = layoutFor(dbc);
    if (!layout || !isFolder(layout->folder) || !hasValidMarker(*layout, BackupType::System))
        return 0;
    const auto plan = planInitialise(dbc.databaseFolder);
    if (!plan) return 0;
    if (!replaceDatabase(*plan, &layout->folder)) return 0;
    const char* database = dbc.databaseFolder.c_str();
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
    // Both copies are made whole in a hidden folder of the database before
    // either table is replaced: a copy that fails (a full disk) leaves both
    // tables as they were, never one restored and one old.
    const auto staged = platform::folders::makeUniqueFolder(dbc.databaseFolder, ".ecrsrestore-");
    if (!staged) return 0;
    TemporaryTree stagedGuard(*staged);
    if (!copyConnectTables(layout->folder, staged->string())) return 0;
    for (const char* table : kConnectTables) {
        if (!platform::files::rename(*staged / table,
                                     platform::paths::join(dbc.databaseFolder, table)))
            return 0;
    }
    const char* database = dbc.databaseFolder.c_str();
    return withRetries([&] { return AecrbsResetAttribute(database) == 1; }) ? 1 : 0;
}

}  // namespace

bool createAndInitialise(const std::string& databaseFolder) {
    const auto plan = planInitialise(databaseFolder);
    return plan && replaceDatabase(*plan, nullptr);
}

int runOperation(AecrdbDBC& dbc) {
    if (dbc.operationClass != kMaintenanceClass) return 0;
    switch (dbc.operationCode) {
        case AECRDB_OP_INITIALIZE: {
            const auto plan = planInitialise(dbc.databaseFolder);
            return plan && replaceDatabase(*plan, nullptr) ? 1 : 0;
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
