/*
 * Gives program file access for the Kiv side of a store. The model comes from the store's
 * KivModelNo, INI readers are made with kind 1, and the root path and model folder name come from
 * CBasePath's Kiv calls.
 */
#include "pgmtext/CPgmtextKivPgmFile.h"

#include "regcore/CBasePath.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

CPgmtextKivPgmFile::CPgmtextKivPgmFile(int storeNo) : CPgmtextRegKivPgmFile(storeNo) {
    CTL40edbKivModel models;
    models.InitMemberVariable();
    models.GetModelFromModelNo(store_.KivModelNo, &model_);
    // InitFolders runs here rather than in the base constructor, so its virtual calls reach these
    // overrides and the model name is already set.
    InitFolders();
}

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextKivPgmFile::NewCTL40iniRegKivFILEINF(
    const char* model, int storeNo) const {
    return std::make_unique<CTL40iniKivFILEINF>(model, storeNo, 1);
}

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextKivPgmFile::NewCTL40iniRegKivFILEINF(
    const char* model) const {
    return std::make_unique<CTL40iniKivFILEINF>(model, 1);
}

std::unique_ptr<CTL40iniRegKivPGMFILES> CPgmtextKivPgmFile::NewCTL40iniRegKivPGMFILES(
    const char* model, int storeNo) const {
    return std::make_unique<CTL40iniKivPGMFILES>(model, storeNo, 1);
}

void CPgmtextKivPgmFile::CreateRegKivModelNoDirName(char* out) const {
    CBasePath().CreateKivModelNoDirName(out);
}

int CPgmtextKivPgmFile::GetRegKivPath(char* out) const {
    return CBasePath().GetKivPath(out);
}

void CPgmtextKivPgmFile::AddDefDirName(char* path) const {
    AecrbsAddPath(path, "DEFAULT");
}
