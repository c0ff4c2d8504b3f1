#pragma once

// Program files of a store's register (model folder "M001").

#include "pgmtext/CPgmtextRegKivPgmFile.h"

class PGMTEXT_API CPgmtextPgmFile : public CPgmtextRegKivPgmFile {
public:
    CPgmtextPgmFile() = default;
    // Loads the store's register model and its folders.
    explicit CPgmtextPgmFile(int storeNo);

protected:
    void AbstractDummy() override {}
    [[nodiscard]] std::unique_ptr<CTL40iniRegKivFILEINF> NewCTL40iniRegKivFILEINF(
        const char* model, int storeNo) const override;
    [[nodiscard]] std::unique_ptr<CTL40iniRegKivFILEINF> NewCTL40iniRegKivFILEINF(
        const char* model) const override;
    [[nodiscard]] std::unique_ptr<CTL40iniRegKivPGMFILES> NewCTL40iniRegKivPGMFILES(
        const char* model, int storeNo) const override;
    void CreateRegKivModelNoDirName(char* out) const override;
    int GetRegKivPath(char* out) const override;
    void AddDefDirName(char* path) const override;
};
