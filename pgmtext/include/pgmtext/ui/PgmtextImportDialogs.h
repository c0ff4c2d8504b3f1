#pragma once

// The import questions as real dialogs: the range dialog (CRangeDlg) and the
// store selector (CSelectStore). Call once a QApplication exists.

#include "pgmtext/pgmtext_export.h"

PGMTEXT_API void PgmtextInstallImportDialogs();
