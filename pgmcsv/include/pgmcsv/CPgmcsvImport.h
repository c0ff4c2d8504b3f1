#pragma once

// Import of a CSV file into the maintenance copy of one program file of a
// store: the file is converted (and repaired) into program-text record lines
// in a temporary file, the destination is backed up, the import engine
// (CPgmtextImport) copies the records, the archive hook packs the result.
// Any failure puts the backup back, so the maintenance copy is either the
// imported one or byte for byte the one before; every failure is reported
// with exactly one message, cancelling is silent.

#include "pgmcsv/pgmcsv_export.h"

#include "tl40brc/edb_records.h"

#include <string>

class CPgmcsvArchiveBase;
class CPgmcsvConverter;

class PGMCSV_API CPgmcsvImport {
public:
    static constexpr int kPathSize = 261;

    CPgmcsvImport() : CPgmcsvImport(-1, 0) {}
    // The active store.
    CPgmcsvImport(int fileNo, int kind);
    // The given store; `path` is replaced by the maintenance copy on
    // execution.
    CPgmcsvImport(int fileNo, int storeNo, const char* path, int kind);

    void SetArchiveBase(CPgmcsvArchiveBase* archive) { archive_ = archive; }

    // 1 when the records were imported (and packed, with a hook).
    int ImportExecute();

    // Choices made without asking (a command line): the CSV file (no open
    // dialog) and the range (1 all fields, 0 base fields; no range dialog).
    void SetSourceFile(const std::string& path) { presetSource_ = path; }
    void SetRange(int range) { range_ = range; }

    // The message shown by the last run (empty when none).
    [[nodiscard]] const std::string& GetLastMessage() const { return message_; }
    // The destination of the last run.
    [[nodiscard]] const char* GetDestination() const { return destination_; }

private:
    // 1 and the CSV file's path; 0 when cancelled; -1 when the path does
    // not fit `out` (kPathSize).
    int SelectSourceFile(char* out);
    int ConvertCsvFile(const std::string& source, const std::string& target);
    void Report(const std::string& text);
    void PrepareConverter(CPgmcsvConverter& converter) const;
    // The archive hook on a scratch file: 1 when it packed.
    int Pack();

    int fileNo_;
    int storeNo_ = 0;
    int modelNo_ = 0;
    char destination_[kPathSize] = {};
    MODEL_EDB model_{};
    CPgmcsvArchiveBase* archive_ = nullptr;
    int kind_;
    std::string presetSource_;
    int range_ = -1;
    int dataFile_ = 0;
    std::string message_;
};
