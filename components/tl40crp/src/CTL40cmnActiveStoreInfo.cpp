/*
 * Works out the three paths GetPathInfo promises for the active store. It reads the active store
 * number, that store's STORE record, and then the register or KIV model record the store names.
 * The INI path comes from CTL40iniReg, the maintenance folder is built under the database folder,
 * and the default folder comes from CBasePath. Each path is built in a scratch buffer and copied
 * through copyBounded, and any failure empties all three outputs.
 */
#include "tl40crp/CTL40cmnActiveStoreInfo.h"

#include "regcore/CBasePath.h"
#include "regcore/CTL40iniReg.h"
#include "regcore/CUserNo.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"

#include <cstdio>
#include <cstring>

namespace {

// Room for anything the path functions write; results are checked against
// the caller's buffers before they are copied.
constexpr std::size_t kScratchSize = 1024;

bool copyBounded(char* out, const char* text) {
    const std::size_t n = strnlen(text, kScratchSize);
    // Refuses empty text and text longer than kPathSize - 1, 260 characters. strnlen reads no more
    // than kScratchSize bytes.
    if (n == 0 || n > CTL40cmnActiveStoreInfo::kPathSize - 1) return false;
    std::memcpy(out, text, n);
    out[n] = '\0';
    return true;
}

// The model name of the store's model of that kind.
bool modelOf(const STORE_EDB& store, int kind, MODEL_EDB& model) {
    // Kind 0 pairs the register table with RegModelNo; any other kind takes the KIV branch, so the
    // caller checks kind first.
    if (kind == 0) {
        CTL40edbModel models;
        models.InitMemberVariable();
        return models.GetModelFromModelNo(store.RegModelNo, &model) == 1;
    }
    CTL40edbKivModel models;
    models.InitMemberVariable();
    return models.GetModelFromModelNo(store.KivModelNo, &model) == 1;
}

bool mainteFolderOf(int storeNo, int kind, char* out) {
    char path[kScratchSize] = {};
    if (AecrbsGetTL40DataBasePath(path) != 1) return false;
    char storeDir[16];
    // Store 1 becomes "S001"; %03d pads to three digits, and any int fits the 16 bytes.
    std::snprintf(storeDir, sizeof storeDir, "S%03d", storeNo);
    char modelDir[16] = {};
    if (kind == 0)
        CBasePath().CreateModelNoDirName(modelDir);
    else
        CBasePath().CreateKivModelNoDirName(modelDir);
    // Each element is short; the scratch buffer holds the result whatever
    // the database folder, and the length is checked before the copy.
    AecrbsAddPath(path, storeDir);
    // For store 1 and kind 0 this gives "<database>/S001/M001/MAINTE".
    AecrbsAddPath(path, modelDir);
    AecrbsAddPath(path, "MAINTE");
    return copyBounded(out, path);
}

bool defaultFolderOf(const char* model, int kind, char* out) {
    char path[kScratchSize] = {};
    const CBasePath base;
    const int ok = kind == 0 ? base.GetRegisterModelDefaultPath(model, path)
                             : base.GetKivModelDefaultPath(model, path);
    return ok == 1 && copyBounded(out, path);
}

}  // namespace

int CTL40cmnActiveStoreInfo::GetPathInfo(char* iniPath, char* mainteFolder, char* defaultFolder,
                                         int kind) const {
    // Every non-null buffer is emptied first, so any early return leaves no stale text.
    for (char* out : {iniPath, mainteFolder, defaultFolder})
        if (out != nullptr) out[0] = '\0';
    if (iniPath == nullptr || mainteFolder == nullptr || defaultFolder == nullptr) return 0;
    if (kind != 0 && kind != 1) return 0;

    int storeNo = 0;
    // A store number below 1 means there is no active store.
    if (CUserNo().GetActiveStoreNo(&storeNo) != 1 || storeNo < 1) return 0;
    STORE_EDB store{};
    if (CTL40edbStore().GetStoreFromStoreNo(storeNo, &store) != 1) return 0;
    MODEL_EDB model{};
    if (!modelOf(store, kind, model)) return 0;

    char ini[kPathSize] = {};
    // Steps run in order and stop at the first failure, which can leave earlier buffers filled;
    // the block below empties all three.
    const bool ok = CTL40iniReg(model.ModelName, storeNo, kind).GetDbIniFilePath(ini) == 1 &&
                    copyBounded(iniPath, ini) && mainteFolderOf(storeNo, kind, mainteFolder) &&
                    defaultFolderOf(model.ModelName, kind, defaultFolder);
    if (!ok) {
        iniPath[0] = '\0';
        mainteFolder[0] = '\0';
        defaultFolder[0] = '\0';
        return 0;
    }
    return 1;
}
