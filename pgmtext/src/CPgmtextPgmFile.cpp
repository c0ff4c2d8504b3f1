/*
 * Gives program file access for the register side of a store. The model comes from RegModelNo, INI
 * readers are made with kind 0, and the root is CBasePath's register path.
 */
#include "pgmtext/CPgmtextPgmFile.h"

#include "regcore/CBasePath.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

CPgmtextPgmFile::CPgmtextPgmFile(int storeNo) : CPgmtextRegKivPgmFile(storeNo) {
    CTL40edbModel models;
    models.InitMemberVariable();
    models.GetModelFromModelNo(store_.RegModelNo, &model_);
    // Called after the model lookup and from this constructor, so GetDefaultPath sees the model
    // name and these overrides.
    InitFolders();
}

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextPgmFile::NewCTL40iniRegKivFILEINF(
    const char* model, int storeNo) const {
    return std::make_unique<CTL40iniFILEINF>(model, storeNo, 0);
}

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextPgmFile::NewCTL40iniRegKivFILEINF(
    const char* model) const {
    return std::make_unique<CTL40iniFILEINF>(model, 0);
}

std::unique_ptr<CTL40iniRegKivPGMFILES> CPgmtextPgmFile::NewCTL40iniRegKivPGMFILES(
    const char* model, int storeNo) const {
    return std::make_unique<CTL40iniPGMFILES>(model, storeNo, 0);
}

void CPgmtextPgmFile::CreateRegKivModelNoDirName(char* out) const {
    CBasePath().CreateModelNoDirName(out);
}

int CPgmtextPgmFile::GetRegKivPath(char* out) const {
    return CBasePath().GetRegisterPath(out);
}

void CPgmtextPgmFile::AddDefDirName(char* path) const {
    AecrbsAddPath(path, "DEFAULT");
}
