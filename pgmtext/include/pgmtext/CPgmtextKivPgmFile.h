#pragma once

// Program files of a store's KIV side (model folder "O001").

#include "pgmtext/CPgmtextRegKivPgmFile.h"

class PGMTEXT_API CPgmtextKivPgmFile : public CPgmtextRegKivPgmFile {
public:
    CPgmtextKivPgmFile() = default;
    // Loads the store's KIV model and its folders.
    explicit CPgmtextKivPgmFile(int storeNo);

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
