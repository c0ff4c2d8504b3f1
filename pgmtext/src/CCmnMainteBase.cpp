/*
 * Builds a CPgmHandle for each model kind of one store. Initialize resets the object, loads the
 * store record and its register and KIV models, then asks GetPathInfo for each model found and
 * hands the INI, maintenance and default paths to that kind's handle. A handle whose kind the
 * store lacks gets no paths.
 */
#include "pgmtext/CCmnMainteBase.h"

#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"

#include "regcore/CTL40iniReg.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"

#include <memory>

int CCmnMainteBase::Initialize(int storeNo) {
    *this = CCmnMainteBase();
    // The result is not checked; on failure store_ stays zeroed, so both model lookups use model
    // number 0.
    CTL40edbStore().GetStoreFromStoreNo(storeNo, &store_);
    CTL40edbKivModel kivModels;
    kivModels.InitMemberVariable();
    hasKiv_ = kivModels.GetModelFromModelNo(store_.KivModelNo, &kivModel_) == 1 ? 1 : 0;
    CTL40edbModel regModels;
    regModels.InitMemberVariable();
    hasRegister_ = regModels.GetModelFromModelNo(store_.RegModelNo, &regModel_) == 1 ? 1 : 0;

    for (int kind = 0; kind <= 1; ++kind) {
        if ((kind == 1 ? hasKiv_ : hasRegister_) == 0) continue;
        char ini[CPgmtextRegKivPgmFile::kPathSize] = {};
        char mainte[CPgmtextRegKivPgmFile::kPathSize] = {};
        char defaults[CPgmtextRegKivPgmFile::kPathSize] = {};
        // Its result is ignored: the handle is set even when a step failed, with the buffers that
        // step did not reach still empty.
        GetPathInfo(ini, mainte, defaults, kind);
        CPgmHandle& handle = kind == 1 ? kivHandle_ : regHandle_;
        handle.SetIniFilePath(ini);
        handle.SetPgmFilePath(mainte);
        handle.SetDefaultPgmFilePath(defaults);
    }
    return hasKiv_ != 0 || hasRegister_ != 0 ? 1 : 0;
}

int CCmnMainteBase::GetPathInfo(char* ini, char* mainte, char* defaults, int kind) const {
    const MODEL_EDB& model = kind == 1 ? kivModel_ : regModel_;
    CTL40iniReg reg(model.ModelName, store_.StoreNo, kind);
    // Each step returns at its first failure; GetDefaultPath reports nothing, so a missing default
    // folder still gives 1.
    if (reg.GetDbIniFilePath(ini) != 1) return 0;
    std::unique_ptr<CPgmtextRegKivPgmFile> files;
    if (kind == 1)
        files = std::make_unique<CPgmtextKivPgmFile>(store_.StoreNo);
    else
        files = std::make_unique<CPgmtextPgmFile>(store_.StoreNo);
    if (files->GetMaintePath(mainte, 0) != 1) return 0;
    files->GetDefaultPath(defaults);
    return 1;
}
