#pragma once

// The start of a settings program, shared by clerkset, printset and taxset.
//
// InitInstance, in this order:
//  1. sets the per-user profile key (programs that keep placements);
//  2. parses the command line into options (CEcrCommandLineInfo);
//  3. takes the single-instance lock "TL40ST_LAUNCHREG" + the executable's
//     name; when another copy holds it, ends at once without a window (a
//     lock that cannot be made at all does not stop the start);
//  4. checks the window class name (ends when it is empty or too long);
//  5. hands the active store's definition INI, maintenance folder and
//     default folder (tl40crp) to the program handle; ends without a window
//     when the definition INI is not usable;
//  6. when a launch code matches, runs the program's dialog modally with
//     the program handle, and destroys it; otherwise shows nothing.
// The lock is held until ExitInstance, or until the process dies (the
// system releases it then).

#include "shell/SettingsProgram.h"

#include "uibase/CPgmHandle.h"

#include "platform/instancelock.h"

#include <memory>
#include <string>

class CSettingsApp {
public:
    // How InitInstance ended.
    enum class Start {
        NotRun,
        OtherCopyRuns,
        BadWindowClass,
        NoDefinition,
        NoLaunchCode,
        DialogRan,
    };

    explicit CSettingsApp(SettingsProgram program);
    virtual ~CSettingsApp();
    CSettingsApp(const CSettingsApp&) = delete;
    CSettingsApp& operator=(const CSettingsApp&) = delete;

    // Runs the start-up above; always 0 (the program then ends). A
    // QApplication must exist. argv[0] names the executable.
    int InitInstance(int argc, const char* const* argv);
    // Releases the instance lock; the program's exit code (0).
    int ExitInstance();

    [[nodiscard]] Start GetStart() const { return start_; }
    [[nodiscard]] bool HoldsInstanceLock() const { return lock_ != nullptr; }
    [[nodiscard]] CPgmHandle& GetPgmHandle() { return handle_; }
    [[nodiscard]] const SettingsProgram& GetProgram() const { return program_; }
    // The registry key the program's placements live under (empty when it
    // keeps none): "Software\\" + profile key + "\\" + executable.
    [[nodiscard]] const std::string& GetProfileRoot() const { return profileRoot_; }
    // The instance lock's name for an executable path or name.
    [[nodiscard]] static std::string InstanceLockName(const std::string& executable);

private:
    SettingsProgram program_;
    CPgmHandle handle_{nullptr};
    std::unique_ptr<platform::InstanceLock> lock_;
    std::string profileRoot_;
    Start start_ = Start::NotRun;
};
