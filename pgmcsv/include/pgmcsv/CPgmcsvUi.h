#pragma once

// What CSV export and import ask the user and tell the user. The core calls
// only this interface; pgmcsv_ui installs the dialogs and message boxes
// (pgmcsv/ui/PgmcsvDialogs.h), a command line its own. The default answers
// every question with cancel and shows nothing.

#include "pgmcsv/pgmcsv_export.h"

#include <string>

class PGMCSV_API CPgmcsvUi {
public:
    enum Mode : int { kImport = 0, kExport = 1 };

    virtual ~CPgmcsvUi() = default;

    // The file list: 1 and the chosen program file number; 0 on cancel.
    virtual int SelectProgramFile(int mode, int storeNo, int kind, int* fileNo) = 0;
    // The save dialog ("CSV" files, overwrite asked): 1 and the path.
    virtual int SaveFileName(const std::string& folder, const std::string& proposed,
                             std::string* chosen) = 0;
    // The open dialog (an existing "CSV" file): 1 and the path.
    virtual int OpenFileName(const std::string& folder, std::string* chosen) = 0;
    // A message with an exclamation icon, brought to the foreground.
    virtual void Message(const std::string& text, const std::string& caption) = 0;

    [[nodiscard]] static CPgmcsvUi& Current();
    // Installs `ui` (not owned); null puts the default back.
    static void Install(CPgmcsvUi* ui);

    // The text of `key`: section "pgmcsv", then "uibase" when empty.
    [[nodiscard]] static std::string LoadText(const char* key);
};
