#pragma once

// The hook an import calls after it replaced a maintenance copy, so that the
// embedding application can pack the new programming into its archive. The
// base packs nothing: it throws kRefusal (a C string) to tell a caller that
// forgot the application's subclass. The import catches it and counts it as
// a failed pack, so it never leaves an import.

#include "pgmcsv/pgmcsv_export.h"

class PGMCSV_API CPgmcsvArchiveBase {
public:
    static constexpr const char* kRefusal =
        "You must not use this function. Please use TL40crpArchive Class.";

    CPgmcsvArchiveBase() = default;
    CPgmcsvArchiveBase(const char*, const char*) {}
    virtual ~CPgmcsvArchiveBase() = default;
    CPgmcsvArchiveBase(const CPgmcsvArchiveBase&) = default;
    CPgmcsvArchiveBase& operator=(const CPgmcsvArchiveBase&) = default;

    // Packs program `fileNo` using `tempFile` as scratch; nonzero on success.
    // The base throws kRefusal.
    virtual int PackBinFile(const char* tempFile, const char* extra, int fileNo);
};
