/*
 * Builds the suite's folder and file names: fixed folder names, numbered names, model folders
 * under the register or KIV root, the temporary and backup folders, and unique temporary file
 * names. The Get…Path wrappers pass the Aecrbs results through, turning anything but 1 into 0.
 * CreateTempFileName keeps the last name it handed out in static state shared by all callers
 * behind a mutex.
 */
#include "regcore/CBasePath.h"

#include "pathsupport.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shellfolders.h"
#include "regcore/aecrbs_paths.h"

#include <cstdio>
#include <ctime>
#include <mutex>

using regcore::paths::copyPath;
using regcore::paths::kPathChars;

namespace {

void formatNumber(char* out, const char* format, int number) {
    // Bounded to 16 characters: "B%03d" with 7 gives "B007", and "IMG%05d" with 42 gives
    // "IMG00042".
    if (out != nullptr) std::snprintf(out, 16, format, number);
}

void copyName(char* out, const char* name) {
    if (out != nullptr) copyPath(out, name);
}

// A model folder that cannot be named whole leaves the output empty: the
// root or the model folder alone is another folder.
int modelPath(int (*root)(char*), const char* model, bool withDefault, char* out) {
    // The root comes first, then the model, then "DEFAULT" when asked; a null model gives the root
    // itself, plus "DEFAULT" when asked.
    if (out == nullptr) return 0;
    if (root(out) && (model == nullptr || AecrbsAddPath(out, model)) &&
        (!withDefault || AecrbsAddPath(out, "DEFAULT")))
        return 1;
    out[0] = '\0';
    return 0;
}

// Milliseconds on the monotonic clock; only changes between calls matter here.
unsigned long tickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<unsigned long>(ts.tv_sec) * 1000ul +
           static_cast<unsigned long>(ts.tv_nsec / 1000000);
}

}  // namespace

void CBasePath::CreateBranchNoDirName(int number, char* out) const {
    formatNumber(out, "B%03d", number);
}
void CBasePath::CreateStoreNoDirName(int number, char* out) const {
    // storeFolderName's text is cut to 15 characters plus the terminator.
    if (out != nullptr)
        std::snprintf(out, 16, "%s", regcore::layout::storeFolderName(number).c_str());
}
void CBasePath::CreateModelNoDirName(char* out) const {
    copyName(out, regcore::layout::kRegisterModelFolder.data());
}
void CBasePath::CreateKivModelNoDirName(char* out) const {
    copyName(out, regcore::layout::kKivModelFolder.data());
}
void CBasePath::CreateKivMenuImageDirName(char* out) const {
    copyName(out, "MENUIMG");
}
void CBasePath::CreateKivMenuImageFileName(int number, char* out) const {
    formatNumber(out, "IMG%05d", number);
}
void CBasePath::CreateKivMenuImageIconName(int number, char* out) const {
    formatNumber(out, "ICO%05d", number);
}

int CBasePath::GetInstallPath(char* out) const {
    return AecrbsGetTL40InstallPath(out) == 1 ? 1 : 0;
}
int CBasePath::GetRegisterPath(char* out) const {
    return AecrbsGetTL40RegisterPath(out) == 1 ? 1 : 0;
}
int CBasePath::GetKivPath(char* out) const {
    return AecrbsGetTL40KivPath(out) == 1 ? 1 : 0;
}
int CBasePath::GetSystemPath(char* out) const {
    return AecrbsGetTL40SystemPath(out) == 1 ? 1 : 0;
}
int CBasePath::GetTemplatePath(char* out) const {
    return AecrbsGetTL40TemplatePath(out) == 1 ? 1 : 0;
}
int CBasePath::GetDataBasePath(char* out) const {
    return AecrbsGetTL40DataBasePath(out) == 1 ? 1 : 0;
}

int CBasePath::GetRegisterModelPath(const char* model, char* out) const {
    return modelPath(AecrbsGetTL40RegisterPath, model, false, out);
}
int CBasePath::GetRegisterModelDefaultPath(const char* model, char* out) const {
    return modelPath(AecrbsGetTL40RegisterPath, model, true, out);
}
int CBasePath::GetKivModelPath(const char* model, char* out) const {
    return modelPath(AecrbsGetTL40KivPath, model, false, out);
}
int CBasePath::GetKivModelDefaultPath(const char* model, char* out) const {
    return modelPath(AecrbsGetTL40KivPath, model, true, out);
}

std::string CBasePath::GetSystemIniPath() const {
    return regcore::paths::systemIniPath();
}

std::string CBasePath::GetLocalTemporaryPath() const {
    char folder[kPathChars];
    if (AecrbsGetTL40TempPath(folder)) return folder;
    // Never fails: the system temporary folder stands in for the suite's.
    const auto system = platform::systemTempFolder();
    return platform::paths::withTrailingSeparator(system ? system->string() : "/tmp");
}

int CBasePath::GetTempPathA(char* out) const {
    return AecrbsGetTempPath(out) == 1 ? 1 : 0;
}

int CBasePath::GetTempFileNameA(char* out, const char* suffix) const {
    // An empty prefix and flag 0 are passed, so the name is whatever AecrbsMakeTempFileEx chooses.
    return AecrbsMakeTempFileEx(out, "", suffix, 0) == 1 ? 1 : 0;
}

int CBasePath::CreateTempFileName(const char* folder, const char* prefix, const char* suffix,
                                  char* out) {
    // The last name handed out in this process, so that two calls within one
    // tick never return the same name.
    static std::mutex mutex;
    static std::string lastName;

    std::string base = platform::paths::withTrailingSeparator(folder ? folder : "");
    // The folder part is refused at 522 characters or more, before the prefix is added.
    if (base.size() >= 522) return 0;
    base += prefix ? prefix : "";

    std::lock_guard lock(mutex);
    std::string name;
    // The name is the base, the low 32 bits of the millisecond tick as eight hex digits, and the
    // suffix: tick 0x1A2B gives "…00001A2B". When the name repeats the last one or already exists,
    // the loop spins until the tick moves on.
    do {
        char tick[16];
        std::snprintf(tick, sizeof tick, "%08lX", tickCount() & 0xFFFFFFFFul);
        name = base + tick + (suffix ? suffix : "");
    } while (name == lastName || platform::files::exists(name));
    // The name is recorded before out is checked, so a call with a null out still uses it up.
    lastName = name;
    if (out == nullptr) return 0;
    return copyPath(out, name) ? 1 : 0;
}

int CBasePath::GetBackupFolder(char* out) const {
    if (out == nullptr) return 1;
    // A value that does not start with '/', an empty one included, is replaced by the default
    // backup folder under the user's documents.
    AecrbsGetRegistryCurrentUserSystemString(nullptr, out, kPathChars, "BACKUPFOLDER");
    // A relative folder would depend on where the program was started.
    if (out[0] != '/') AecrbsGetTL40BackUpDefaultFolder(out);
    return 1;
}

int CBasePath::SetBackupFolder(const char* folder) const {
    return AecrbsSetRegistryCurrentUserSystemString(nullptr, "BACKUPFOLDER", folder);
}
