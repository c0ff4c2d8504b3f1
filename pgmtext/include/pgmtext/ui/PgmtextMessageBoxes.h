#pragma once

// The library's warnings as message boxes: call once a QApplication exists
// (a program's start-up). Until then, and in tools without a window, the
// library shows nothing.

#include "pgmtext/pgmtext_export.h"

PGMTEXT_API void PgmtextInstallMessageBoxes();
