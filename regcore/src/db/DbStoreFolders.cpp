// Copying and deleting the folder of a store in the database folder.

#include "base/CApiGuard.h"
#include "db/DbFolders.h"
#include "db/DbRetry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "regcore/InstallationLayout.h"
#include "regcore/aecrbs_paths.h"
#include "regcore/aecrdb.h"

#include <optional>
#include <string>

namespace {

using namespace regcore::db;

// The folder of a store (kind 0) or of its register (1) or KIV (2) model
// folder, inside the database folder; nothing for a bad number or kind.
std::optional<std::string> storePath(int store, int kind) {
    const auto name = storeFolderName(store);
    const auto database = databaseFolder();
    if (!name || !database || !isTreeFolder(*database)) return std::nullopt;
    std::string path = platform::paths::join(*database, *name);
    switch (kind) {
        case 0:
            return path;
        case 1:
            return platform::paths::join(path, regcore::layout::kRegisterModelFolder);
        case 2:
            return platform::paths::join(path, regcore::layout::kKivModelFolder);
        default:
            return std::nullopt;
    }
}

// "<folder>_YYYYMMDDhhmmss", with a counter when a folder of that name is
// left from a deletion in the same second.
std::string retiredName(const std::string& folder) {
    char stamp[32] = {};
    AecrbsGetYYYYMMDDhhmmss(stamp);
    const std::string base = platform::paths::withoutTrailingSeparators(folder) + "_" + stamp;
    std::string name = base;
    for (int n = 1; platform::files::exists(name); ++n) name = base + "_" + std::to_string(n);
    return name;
}

}  // namespace

extern "C" {

int AecrdbCopyStoreFolder(int flag, int sourceStore, int targetStore) {
    return regcore::base::guarded(0, [&]() -> int {
        if (flag == 0 || sourceStore == targetStore) return 0;
        const auto source = storePath(sourceStore, 0);
        const auto target = storePath(targetStore, 0);
        // Copying a store that is not there would make an empty one and say yes.
        if (!source || !target || !isFolder(*source) || isSymlink(*source) || isSymlink(*target))
            return 0;
        if (!withRetries([&] { return AecrbsMakeDirectory(target->c_str()) == 1; })) return 0;
        if (!withRetries(
                [&] { return AecrbsCopyDirectory(source->c_str(), target->c_str()) == 1; }))
            return 0;
        return withRetries([&] { return AecrbsResetAttribute(target->c_str()) == 1; }) ? 1 : 0;
    });
}

int AecrdbDeleteStoreFolder(int flag, int store, int kind) {
    return regcore::base::guarded(0, [&]() -> int {
        if (flag == 0) return 0;
        const auto folder = storePath(store, kind);
        if (!folder) return 0;
        if (!platform::files::exists(*folder)) return 1;
        // A link would lead the deletion out of the database folder.
        if (isSymlink(*folder)) return 0;
        if (!withRetries([&] { return AecrbsResetAttribute(folder->c_str()) == 1; })) return 0;

        // The folder leaves its place in one step, so the store never looks half
        // deleted; the renamed tree is removed afterwards.
        const std::string retired = retiredName(*folder);
        const bool renamed = withRetries([&] { return platform::files::rename(*folder, retired); });
        if (!renamed) return 0;
        // Links inside the store go as links (AecrbsDeleteDirectory never
        // follows one), so nothing outside the database is touched.
        return withRetries([&] { return AecrbsDeleteDirectory(retired.c_str()) == 1; }) ? 1 : 0;
    });
}

}  // extern "C"
