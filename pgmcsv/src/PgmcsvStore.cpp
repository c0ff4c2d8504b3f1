/*
 * Helpers shared by export and import. They read store and model records, choose the program-file
 * class for a kind, and find folders for the dialogs. Kind 1 selects the KIV model and program
 * files; every other kind selects the register ones.
 */
#include "PgmcsvStore.h"

#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"

#include "regcore/CUserNo.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shellfolders.h"

#include <filesystem>

namespace pgmcsv {

bool loadStore(int storeNo, int kind, STORE_EDB* store, MODEL_EDB* model) {
    *store = {};
    *model = {};
    // Both records were zeroed first, so a failed lookup never leaves old contents behind.
    if (CTL40edbStore().GetStoreFromStoreNo(storeNo, store) != 1) return false;
    const int modelNo = kind == 1 ? store->KivModelNo : store->RegModelNo;
    if (kind == 1) {
        CTL40edbKivModel models;
        models.InitMemberVariable();
        return models.GetModelFromModelNo(modelNo, model) == 1;
    }
    CTL40edbModel models;
    models.InitMemberVariable();
    return models.GetModelFromModelNo(modelNo, model) == 1;
}

std::unique_ptr<CPgmtextRegKivPgmFile> programFiles(int storeNo, int kind) {
    if (kind == 1) return std::make_unique<CPgmtextKivPgmFile>(storeNo);
    return std::make_unique<CPgmtextPgmFile>(storeNo);
}

std::string startFolder(const std::string& remembered) {
    // A remembered folder that no longer exists falls back to the documents folder.
    if (!remembered.empty() && platform::files::isDirectory(remembered)) {
        return platform::paths::withTrailingSeparator(remembered);
    }
    const auto documents = platform::shellFolder(platform::ShellFolder::Personal);
    if (documents) return platform::paths::withTrailingSeparator(documents->string());
    return {};
}

std::string folderOf(const std::string& path) {
    // A bare file name has an empty parent, which gives an empty string.
    return std::filesystem::path(path).parent_path().string();
}

int activeStore() {
    CUserNo user;
    int store = 0;
    // A failed lookup yields 0, the same as when there is no active store.
    return user.GetActiveStoreNo(&store) == 1 ? store : 0;
}

}  // namespace pgmcsv
