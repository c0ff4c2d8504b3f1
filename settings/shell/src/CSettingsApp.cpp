/*
 * Runs one settings program from start to finish inside InitInstance. It picks the executable
 * name, takes an instance lock named after it, checks the window class, loads the active store's
 * paths into the program handle, and opens the dialog of the first launch code found on the
 * command line. Every path returns 0 and records in start_ why it stopped. ExitInstance releases
 * the lock, so it belongs after InitInstance.
 */
#include "shell/CSettingsApp.h"

#include "shell/CSettingsDlg.h"

#include "tl40crp/CTL40cmnActiveStoreInfo.h"
#include "uibase/CEcrCommandLineInfo.h"
#include "uibase/ui/RunParameter.h"

#include <filesystem>
#include <utility>

namespace {

// The longest window class accepted; an empty or longer class stops the start with BadWindowClass.
constexpr std::size_t kMaxWindowClass = 99;

// Gives the file name without its folder and last extension; for example, "/opt/x/taxset.exe"
// gives "taxset". Both the lock name and the profile root are built from it.
std::string baseName(const std::string& executable) {
    return std::filesystem::path(executable).stem().string();
}

}  // namespace

CSettingsApp::CSettingsApp(SettingsProgram program) : program_(std::move(program)) {}

CSettingsApp::~CSettingsApp() = default;

std::string CSettingsApp::InstanceLockName(const std::string& executable) {
    return "TL40ST_LAUNCHREG" + baseName(executable);
}

int CSettingsApp::InitInstance(int argc, const char* const* argv) {
    // argv[0] is used only when it is present. When it yields no base name, the program row's
    // executable is used instead.
    std::string executable = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "";
    if (baseName(executable).empty()) executable = program_.executable;

    // A profile root is set only when the row names a key. For example, key "Shop" with executable
    // taxset gives "Software\Shop\taxset".
    if (!program_.profileKey.empty())
        profileRoot_ = "Software\\" + program_.profileKey + "\\" + baseName(executable);

    const CEcrCommandLineInfo commandLine(argc, argv);

    auto lock = std::make_unique<platform::InstanceLock>(InstanceLockName(executable));
    // The lock is checked before anything is loaded, so a second copy stops at once with
    // OtherCopyRuns.
    if (lock->heldElsewhere()) {
        start_ = Start::OtherCopyRuns;
        return 0;
    }
    // A lock file that cannot be made at all (no usable runtime folder) is
    // no other copy: the program runs, without the lock.
    if (lock->acquired()) lock_ = std::move(lock);

    if (program_.windowClass.empty() || program_.windowClass.size() > kMaxWindowClass) {
        start_ = Start::BadWindowClass;
        return 0;
    }

    char ini[CTL40cmnActiveStoreInfo::kPathSize] = {};
    char mainte[CTL40cmnActiveStoreInfo::kPathSize] = {};
    char defaults[CTL40cmnActiveStoreInfo::kPathSize] = {};
    // A failure leaves the buffers empty, and the INI check below stops.
    (void)CTL40cmnActiveStoreInfo().GetPathInfo(ini, mainte, defaults, 0);
    if (handle_.SetIniFilePath(ini) == 0) {
        start_ = Start::NoDefinition;
        return 0;
    }
    handle_.SetPgmFilePath(mainte);
    handle_.SetDefaultPgmFilePath(defaults);

    // The first launch code found at the row's positions opens its dialog. A missing factory, or
    // one that returns null, ends the loop and leaves NoLaunchCode.
    for (const std::string& code : program_.launchCodes) {
        if (IsRunParameter(commandLine, code.c_str(), program_.codePositions) == 0) continue;
        std::unique_ptr<CSettingsDlg> dialog =
            program_.createDialog ? program_.createDialog(code) : nullptr;
        if (dialog == nullptr) break;
        dialog->SetProfileRoot(profileRoot_);
        dialog->SetPgmHandle(&handle_);
        dialog->exec();
        // The dialog is destroyed here, so its destructor runs before DialogRan is recorded and
        // InitInstance returns.
        dialog.reset();
        start_ = Start::DialogRan;
        return 0;
    }
    start_ = Start::NoLaunchCode;
    return 0;
}

int CSettingsApp::ExitInstance() {
    // Releasing the lock lets the next copy start; when no lock was taken this changes nothing.
    lock_.reset();
    return 0;
}
