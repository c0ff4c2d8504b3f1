#pragma once

// Progress dialog: runs `work(intArg, ptrArg)` on a worker thread behind a
// modal animated dialog that the user cannot close; the dialog closes itself
// when the work ends. Returns the work's result; 0 without running anything
// for a null work function, and 0 when the worker cannot be started.

#include "regcore/regcore_export.h"

typedef int (*AecruiWorkFunc)(int intArg, void* ptrArg);

REGCORE_C_API int AecruiDoModalRPD(int intArg, const char* title, const char* message,
                                   AecruiWorkFunc work, void* ptrArg);
