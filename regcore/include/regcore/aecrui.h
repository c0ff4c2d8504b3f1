#pragma once

// Progress dialog: runs `work(intArg, ptrArg)` on a worker thread behind a
// modal animated dialog that the user cannot close; the dialog closes itself
// when the work ends. Blocks until then and returns the work's result.
//
//  - A null work function: nothing is shown, nothing runs, the result is 0.
//  - The worker cannot be started: a message box says so ("regcore" text
//    "CRDS_RUL_MSGFAILE_EXEC", exclamation icon, the title as caption) and
//    the result is 0, since the work did not run.
//  - No QApplication in the process (a command-line caller), or a call from
//    a thread other than the application's: no dialog is shown; the work
//    runs on a worker thread all the same and its result is returned (0 when
//    the thread cannot be started).
//  - An exception thrown by the work counts as failure: the result is 0.
//
// `title` and `message` are system code page text; null reads as empty.
//
// This is the Qt part of the library. The database operations reach it only
// through the progress runner (ProgressRunner.h) that this part installs.

#include "regcore/regcore_export.h"

typedef int (*AecruiWorkFunc)(int intArg, void* ptrArg);

REGCORE_C_API int AecruiDoModalRPD(int intArg, const char* title, const char* message,
                                   AecruiWorkFunc work, void* ptrArg);
