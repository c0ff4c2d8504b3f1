#include "pgmtext/CPgmtextDbImport.h"

#include "pgmtext/CPgmtextImport.h"
#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"

#include "regcore/CUserNo.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"

#include "platform/files.h"
#include "platform/text.h"

#include <memory>

namespace {

std::unique_ptr<CPgmtextRegKivPgmFile> filesOf(int storeNo, int kind) {
    if (kind == 1) return std::make_unique<CPgmtextKivPgmFile>(storeNo);
    return std::make_unique<CPgmtextPgmFile>(storeNo);
}

int modelNoOf(int storeNo, int kind) {
    STORE_EDB store{};
    if (CTL40edbStore().GetStoreFromStoreNo(storeNo, &store) != 1) return 0;
    return kind == 1 ? store.KivModelNo : store.RegModelNo;
}

}  // namespace

CPgmtextDbImport::CPgmtextDbImport(int fileNo, int kind) : kind_(kind), fileNo_(fileNo) {
    CUserNo user;
    int store = 0;
    if (user.GetActiveStoreNo(&store) == 1) storeNo_ = store;
    modelNo_ = modelNoOf(storeNo_, kind_);
    filesOf(storeNo_, kind_)->CreateMainteFullPath(fileNo_, destination_);
}

CPgmtextDbImport::CPgmtextDbImport(int fileNo, int storeNo, const char* destination, int kind)
    : kind_(kind), fileNo_(fileNo), storeNo_(storeNo), modelNo_(modelNoOf(storeNo, kind)) {
    // A destination too long for the buffer stays empty (and names no file)
    // rather than being cut into the name of another file.
    if (destination != nullptr) {
        platform::text::copyBounded(destination_, kPathSize, destination,
                                    platform::text::Overflow::Empty);
    }
}

int CPgmtextDbImport::ImportExecute() {
    detail_ = CPgmtextImport::kDetailFailed;
    MODEL_EDB model{};
    std::unique_ptr<CTL40edbModelBase> models;
    if (kind_ == 1) {
        models = std::make_unique<CTL40edbKivModel>();
    } else {
        models = std::make_unique<CTL40edbModel>();
    }
    models->InitMemberVariable();
    if (models->GetModelFromModelNo(modelNo_, &model) != 1) return 0;

    int source = sourceStore_;
    if (source < 1 && CPgmtextImportDialogs::Current().SelectStore(modelNo_, kind_, &source) != 1) {
        detail_ = CPgmtextImport::kDetailCancelled;
        return 0;
    }
    char sourcePath[kPathSize] = {};
    if (filesOf(source, kind_)->CreateMainteFullPath(fileNo_, sourcePath) != 1) return 0;

    const CTL40iniRegKivFILEINF info(model.ModelName, storeNo_, kind_);
    CPgmtextImport engine(fileNo_, info.IsDataFile(fileNo_), storeNo_, model.ModelName, sourcePath,
                          destination_, kind_);
    engine.SetRange(range_);
    // The destination is backed up before the engine runs and put back when
    // it fails, so that no failed write leaves it changed. A missing
    // destination has nothing to lose: the engine makes it only by copying a
    // data file whole, in one step, and leaves none when that fails.
    const bool existed = platform::files::exists(destination_);
    if (existed && engine.ImportCreateBkup() != 1) return 0;
    const int result = engine.ImportExecute();
    detail_ = engine.GetDetailResult();
    if (!existed) return result;
    if (result == 1) {
        engine.ImportDeleteBkup();
        return 1;
    }
    // Cancelled, or refused because the editor holds the file: nothing was
    // written, and the file is not touched again.
    if (detail_ == CPgmtextImport::kDetailCancelled || detail_ == CPgmtextImport::kDetailInUse) {
        engine.ImportDeleteBkup();
    } else {
        engine.ImportRecoverBkup();
    }
    return 0;
}
