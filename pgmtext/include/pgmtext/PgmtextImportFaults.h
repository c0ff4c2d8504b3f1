#pragma once

// Test points of the import sequences: before each write an import asks
// whether a failure is to be injected there. Only tests install a hook; with
// none every step runs.

#include "pgmtext/pgmtext_export.h"

enum class PgmImportStep {
    Backup,            // copying the destination to its backup
    ConvertWrite,      // writing the converted CSV file
    DestinationWrite,  // replacing the destination
    ArchiveWrite,      // the archive hook's temporary file
    DeleteBackup,      // removing the backup after success
    ExportWrite,       // copying a program file to its CSV file
};

// Returns true to make the step fail. The hook may also end the process.
using PgmImportFaultHook = bool (*)(PgmImportStep step);

PGMTEXT_API void PgmtextSetImportFaultHook(PgmImportFaultHook hook);
// True when the installed hook fails `step`.
[[nodiscard]] PGMTEXT_API bool PgmtextImportFault(PgmImportStep step);
