#pragma once

// Import of one program file from another store of the database: the user
// picks the source store (CPgmtextImportDialogs::SelectStore), the engine
// (CPgmtextImport) copies its maintenance copy's records into the
// destination. The destination is backed up first and restored when the
// engine fails, so a failed import leaves it byte for byte as it was; a
// missing destination (only a data file can be made anew) stays missing.

#include "pgmtext/pgmtext_export.h"

class PGMTEXT_API CPgmtextDbImport {
public:
    static constexpr int kPathSize = 261;

    // The active store; destination = the file's maintenance copy there.
    CPgmtextDbImport(int fileNo, int kind);
    // The given store and destination.
    CPgmtextDbImport(int fileNo, int storeNo, const char* destination, int kind);

    // 1 when the records were imported. 0 when the user cancelled, no source
    // store exists or the import failed (the destination then is unchanged).
    int ImportExecute();
    // The engine's detail result of the last run (3 before any).
    [[nodiscard]] int GetDetailResult() const { return detail_; }

    // Preset answers for callers that ask nothing (-1: ask).
    void SetSourceStore(int storeNo) { sourceStore_ = storeNo; }
    void SetRange(int range) { range_ = range; }

private:
    int kind_;
    int fileNo_;
    int storeNo_ = 0;
    int modelNo_ = 0;
    char destination_[kPathSize] = {};
    int sourceStore_ = -1;
    int range_ = -1;
    int detail_ = 3;
};
