#pragma once

// The three paths a program-item handle works with: the model INI that
// describes the program files (definition INI), the folder of the working
// copies (maintenance folder) and the folder of the shipped copies (default
// folder), and the questions answered from the INI alone.

#include "uibase/pgmitem_records.h"
#include "uibase/uibase_export.h"

#include <string>

class UIBASE_API CEcrIniHandle {
public:
    CEcrIniHandle() = default;
    virtual ~CEcrIniHandle() = default;

    // 1 when `path` names an existing file; it is then the definition INI.
    // 0 (nothing changed) for a null, empty or missing path: the caller stops.
    int SetIniFilePath(const char* path);
    // The folders; 1, or 0 for a null path (nothing changed).
    int SetPgmFilePath(const char* folder);
    int SetDefaultPgmFilePath(const char* folder);

    [[nodiscard]] const std::string& GetIniFilePath() const { return ini_; }
    [[nodiscard]] const std::string& GetPgmFilePath() const { return pgmFolder_; }
    [[nodiscard]] const std::string& GetDefaultPgmFilePath() const { return defaultFolder_; }

    // Fills `find` for item `item` of program `program` and returns 1; 0 when
    // the definition INI does not describe that item (the find data is then
    // untouched) or `find` is null. `mode` is kept for the callers, which
    // pass 1; it changes nothing.
    int GetPGMItemFindData(tagPGMITEMFINDDATA* find, int program, int item, int mode) const;

    // The caption INI of the model: the file named by "SYSTEM"/"CAPTIONINI" of
    // the definition INI, in the model's install folder (the folder above the
    // default folder). 1 and the path when that file exists; 0 and an empty
    // path otherwise.
    int GetCutilProfile(std::string& path) const;

    // The path of program file `program` in the maintenance folder (or the
    // default folder): "FILE%03dP.TXT", ".DAT" for a data file. Empty when the
    // folder is not set or the number is negative.
    [[nodiscard]] std::string PgmFilePath(int program, bool defaultCopy) const;

private:
    std::string ini_;
    std::string pgmFolder_;
    std::string defaultFolder_;
};
