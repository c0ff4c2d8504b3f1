// Installation values of the machine hive and the data-folder tree.

#include "base/CApiGuard.h"
#include "ini/TextNumber.h"
#include "pathsupport.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/shellfolders.h"
#include "regcore/aecrbs_paths.h"

using platform::ShellFolder;
using regcore::base::guarded;
using regcore::paths::copyPath;
using regcore::paths::kPathChars;

namespace {

// An installation value as stored, read into a buffer of kInstallValueSize.
// A value that is not an absolute folder is unavailable, like a missing one:
// it would name a folder below wherever the program was started.
int installValue(const char* name, char* out) {
    if (out == nullptr) return 0;
    char value[regcore::paths::kInstallValueSize];
    AecrbsGetRegistryLocalMachineSystemString(nullptr, value, sizeof value, name);
    if (value[0] != '/') {
        out[0] = '\0';
        return 0;
    }
    return copyPath(out, value) ? 1 : 0;
}

int shellFolderInto(ShellFolder which, char* out) {
    if (out == nullptr) return 0;
    auto folder = platform::shellFolder(which);
    if (!folder) {
        out[0] = '\0';
        return 0;
    }
    // A folder named by the environment may end in separators; the shell's
    // folders never do.
    return copyPath(out, platform::paths::withoutTrailingSeparators(folder->string())) ? 1 : 0;
}

// "%s/%s/" of a folder and a relative machine value.
int folderBelow(const char* folder, const char* valueName, char* out) {
    auto relative = regcore::paths::machineFolderValue(valueName);
    if (!relative) {
        out[0] = '\0';
        return 0;
    }
    std::string path = platform::paths::withoutTrailingSeparators(folder);
    path += platform::paths::kSeparator;
    path += *relative;
    path = platform::paths::withTrailingSeparator(path);
    return copyPath(out, path) ? 1 : 0;
}

}  // namespace

extern "C" {

int AecrbsGetTL40InstallPath(char* out) {
    return guarded(0, [&]() -> int { return installValue("InstallPath", out); });
}
int AecrbsGetTL40RegisterPath(char* out) {
    return guarded(0, [&]() -> int { return installValue("RegisterPath", out); });
}
int AecrbsGetTL40KivPath(char* out) {
    return guarded(0, [&]() -> int { return installValue("KivPath", out); });
}
int AecrbsGetTL40SystemPath(char* out) {
    return guarded(0, [&]() -> int { return installValue("SystemPath", out); });
}
int AecrbsGetTL40TemplatePath(char* out) {
    return guarded(0, [&]() -> int { return installValue("TemplatePath", out); });
}

int AecrbsGetTL40AppDataRootPath(char* out) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        char common[kPathChars];
        if (!shellFolderInto(ShellFolder::CommonAppData, common)) {
            out[0] = '\0';
            return 0;
        }
        return folderBelow(common, "AppDataPath", out);
    });
}

int AecrbsGetTL40AppDataFolder(char* out) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        uint32_t mode = 0;
        AecrbsGetTL40UserMode(&mode);
        if (mode == 1) {
            const std::string configured = regcore::paths::iniDataBasePath();
            if (!configured.empty()) return copyPath(out, configured) ? 1 : 0;
            return shellFolderInto(ShellFolder::CommonAppData, out);
        }
        return shellFolderInto(ShellFolder::LocalAppData, out);
    });
}

int AecrbsGetTL40DataBasePath(char* out) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        const std::string configured = regcore::paths::iniDataBasePath();
        if (!configured.empty()) return copyPath(out, configured) ? 1 : 0;
        char folder[kPathChars];
        if (!AecrbsGetTL40AppDataFolder(folder)) {
            out[0] = '\0';
            return 0;
        }
        return folderBelow(folder, "DataBasePath", out);
    });
}

int AecrbsGetTL40TempPath(char* out) {
    return guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        char folder[kPathChars];
        if (!AecrbsGetTL40AppDataFolder(folder)) {
            out[0] = '\0';
            return 0;
        }
        return folderBelow(folder, "TempPath", out);
    });
}

int AecrbsGetTL40UserDataFolder(char* out) {
    return guarded(0, [&]() -> int { return shellFolderInto(ShellFolder::Personal, out); });
}

int AecrbsGetTL40BackUpDefaultFolder(char* out) {
    return guarded(0, [&]() -> int {
        if (!shellFolderInto(ShellFolder::Personal, out)) return 0;
        // A documents folder too long for the whole name is no backup folder:
        // handing it out bare would put backups straight into it.
        if (!AecrbsAddPath(out, "Orven\\ECRTL40\\BACKUPDB")) {
            out[0] = '\0';
            return 0;
        }
        return 1;
    });
}

int AecrbsGetTL40UserMode(uint32_t* out) {
    return guarded(1, [&]() -> int {
        if (out == nullptr) return 1;
        // Decimal text like atoi: "0x1" is 0, and a number too large for 32
        // bits never wraps round to a small mode such as 1.
        char value[2048];
        platform::profile::GetPrivateProfileStringA("CONFIG", "USERMODE", "", value, sizeof value,
                                                    regcore::paths::systemIniPath().c_str());
        *out = static_cast<uint32_t>(regcore::atoiLike(value));
        return 1;
    });
}

}  // extern "C"
