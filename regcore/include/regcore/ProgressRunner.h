#pragma once

// How the runtime runs a job the user waits for (the database operations
// with their dialog flag set). The core needs no window system: the runner
// in use by default runs the job at once on the calling thread. The Qt part
// of the library installs a runner that shows the progress dialog
// (AecruiDoModalRPD, aecrui.h) when the process has a QApplication, so
// programs get the dialog and command-line tools and tests do not.

#include "regcore/regcore_export.h"

namespace regcore {

class REGCORE_API ProgressRunner {
public:
    // The job: takes the integer and pointer arguments, returns its result.
    using Work = int (*)(int intArg, void* ptrArg);

    virtual ~ProgressRunner();

    // Runs `work(intArg, ptrArg)`, titled `title` with `message` for the user
    // (system code page text, null reads as empty), and returns its result
    // once it has ended. A null work gives 0; so does an exception leaving
    // the work.
    virtual int Run(int intArg, const char* title, const char* message, Work work,
                    void* ptrArg) = 0;
};

// The runner in use: the installed one, else the default.
[[nodiscard]] REGCORE_API ProgressRunner& progressRunner();

// Installs `runner` for the whole process (null: back to the default) and
// returns the one installed before (null for the default). The runner must
// stay alive while installed. Not to be called while a job runs.
REGCORE_API ProgressRunner* installProgressRunner(ProgressRunner* runner);

}  // namespace regcore
