#pragma once

// The questions an import asks the user: the range of fields and the source
// store. The core only calls this interface; pgmtext/ui installs the real
// dialogs (pgmtext/ui/PgmtextImportDialogs.h). The default answers every
// question with cancel, so that a tool without a window never imports by
// guessing.

#include "pgmtext/pgmtext_export.h"

class PGMTEXT_API CPgmtextImportDialogs {
public:
    virtual ~CPgmtextImportDialogs() = default;

    // The range: 1 and `*range` = 1 for all fields or 0 for the base fields;
    // 0 when cancelled. With `allOnly` 1 only all fields may be chosen.
    virtual int SelectRange(int allOnly, int* range) = 0;
    // A store of the database that has model `modelNo` of `kind` (1 KIV, 0
    // register): 1 and `*storeNo`; 0 when cancelled or none exists.
    virtual int SelectStore(int modelNo, int kind, int* storeNo) = 0;

    // The dialogs in use; never null.
    [[nodiscard]] static CPgmtextImportDialogs& Current();
    // Installs `dialogs` (not owned); null puts the default back.
    static void Install(CPgmtextImportDialogs* dialogs);
};
