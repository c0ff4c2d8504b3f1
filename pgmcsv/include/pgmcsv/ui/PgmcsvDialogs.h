#pragma once

// The questions and messages of CSV export and import as real dialogs: the
// file list (CFileListDlg), the save and open dialogs, message boxes. Call
// once a QApplication exists.

#include "pgmcsv/pgmcsv_export.h"

PGMCSV_API void PgmcsvInstallDialogs();
