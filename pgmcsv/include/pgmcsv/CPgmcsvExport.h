#pragma once

// Export of one program file of a store to a CSV file the user names: the
// maintenance copy is copied byte for byte (a program text file already is
// CSV). The folder of the chosen file is remembered as the next export's
// starting folder, only once the copy has succeeded.

#include "pgmcsv/pgmcsv_export.h"

#include "tl40brc/edb_records.h"

#include <string>

class PGMCSV_API CPgmcsvExport {
public:
    static constexpr int kPathSize = 261;

    CPgmcsvExport() : CPgmcsvExport(-1, 0) {}
    // The active store; `fileNo` -1 lets the user choose from the list.
    CPgmcsvExport(int fileNo, int kind);
    // The same; `path` is replaced by the maintenance copy on execution.
    CPgmcsvExport(int fileNo, const char* path, int kind);

    // 1 when the file was exported; 0 when the user cancelled the list or
    // the save dialog, or the copy failed (reported with a message; the
    // remembered folder then stays).
    int ExportExecute();

    // Choices made without asking (a command line): another store than the
    // active one, and the CSV file to write (no save dialog).
    void SetStoreNo(int storeNo);
    void SetTargetFile(const std::string& path) { target_ = path; }

    // The name the save dialog proposes for `fileNo`: "FILE%03dP.CSV".
    [[nodiscard]] std::string ProposedName(int fileNo) const;
    // The folder the save dialog starts in.
    [[nodiscard]] std::string InitialFolder() const;
    // The path written by the last successful export.
    [[nodiscard]] const std::string& GetWrittenFile() const { return written_; }

private:
    int storeNo_ = 0;
    int fileNo_;
    char source_[kPathSize] = {};
    STORE_EDB store_{};
    MODEL_EDB model_{};
    int kind_;
    std::string target_;
    std::string written_;
};
