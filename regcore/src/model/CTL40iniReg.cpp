/*
 * Locates a model's INI files and reads values from them. The first constructor builds the shipped
 * default path and its "_EZ" twin under the model's install folder. For a positive store it also
 * builds the store's own copy under the database folder; with no store, the store path is the
 * default path. It then calls CheckCopyINIVersion, which needs both paths already set. Integer
 * values come from the default INI, while strings and the machine ID come from the store path.
 */
#include "regcore/CTL40iniReg.h"

#include "model/PathBuffer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "regcore/CBasePath.h"
#include "regcore/InstallationLayout.h"
#include "regcore/aecrbs_paths.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using platform::profile::GetPrivateProfileIntA;
using platform::profile::GetPrivateProfileStringA;

namespace {

// Largest output CBasePath writes for a model folder (a 255-character
// install value, a separator and the model name), with room to spare.
constexpr std::size_t kScratchSize = 1024;

bool validModelName(const char* model) {
    if (model == nullptr) return false;
    const std::size_t n = std::strlen(model);
    // The length must stay below kModelNameSize so that the copy and its terminator fit model_.
    return n > 0 && n < CTL40iniReg::kModelNameSize && platform::paths::isPlainName(model);
}

}  // namespace

CTL40iniReg::CTL40iniReg(const char* model, int store, int kiv) : kiv_(kiv), store_(store) {
    // An invalid name returns before any path is built or checked.
    if (!validModelName(model)) return;
    std::memcpy(model_, model, std::strlen(model) + 1);
    CreateDefaultIniFilePath();
    if (store_ > 0)
        CreateDbIniFilePath();
    else
        std::memcpy(storeIni_, defaultIni_, sizeof storeIni_);
    CheckCopyINIVersion();
}

// Takes an INI path directly: with store 0, both the default and the store path name that one
// file, and no version check runs.
CTL40iniReg::CTL40iniReg(const char* iniPath, int kiv) : kiv_(kiv), store_(0) {
    if (!regcore::copyPath(defaultIni_, iniPath)) return;
    std::memcpy(storeIni_, defaultIni_, sizeof storeIni_);
}

// --- Paths ------------------------------------------------------------------------

int CTL40iniReg::GetRegKivPath(char* out) const {
    return kiv_ != 0 ? AecrbsGetTL40KivPath(out) : AecrbsGetTL40RegisterPath(out);
}

void CTL40iniReg::CreateRegKivModelNoDirName(char* out) const {
    if (kiv_ != 0)
        CBasePath().CreateKivModelNoDirName(out);
    else
        CBasePath().CreateModelNoDirName(out);
}

int CTL40iniReg::GetModelInstallPath(char* out) const {
    if (out == nullptr) return 0;
    out[0] = '\0';
    if (model_[0] == '\0') return 0;
    // CBasePath writes into a large scratch buffer. copyPath then keeps the result only if it fits
    // the 260-character path; otherwise out stays empty and 0 is returned.
    char scratch[kScratchSize] = {};
    const CBasePath base;
    const int ok = kiv_ != 0 ? base.GetKivModelPath(model_, scratch)
                             : base.GetRegisterModelPath(model_, scratch);
    if (ok == 0 || !regcore::copyPath(out, scratch)) return 0;
    return 1;
}

void CTL40iniReg::CreateDefaultIniFilePath() {
    char folder[kPathSize] = {};
    if (GetModelInstallPath(folder) == 0) return;
    const std::string plain = std::string(model_) + ".INI";
    const std::string easy = std::string(model_) + "_EZ.INI";
    char path[kPathSize];
    // Each name is appended to a fresh copy of the folder, so the "_EZ" path does not build on the
    // plain one: model "ABC" gives "ABC.INI" and "ABC_EZ.INI". A name that does not fit leaves its
    // member unchanged.
    std::memcpy(path, folder, sizeof path);
    if (regcore::addPath(path, plain.c_str())) std::memcpy(defaultIni_, path, sizeof path);
    std::memcpy(path, folder, sizeof path);
    if (regcore::addPath(path, easy.c_str())) std::memcpy(defaultEasyIni_, path, sizeof path);
}

void CTL40iniReg::CreateDbIniFilePath() {
    char scratch[kScratchSize] = {};
    if (AecrbsGetTL40DataBasePath(scratch) == 0) return;
    char path[kPathSize];
    if (!regcore::copyPath(path, scratch)) return;
    const std::string storeDir = regcore::layout::storeFolderName(store_);
    char modelDir[16] = {};
    CreateRegKivModelNoDirName(modelDir);
    const std::string file = std::string(model_) + ".INI";
    // Database folder, store folder, model folder, then "<model>.INI". storeIni_ is replaced only
    // when all three appends fit.
    if (regcore::addPath(path, storeDir.c_str()) && regcore::addPath(path, modelDir) &&
        regcore::addPath(path, file.c_str()))
        std::memcpy(storeIni_, path, sizeof path);
}

int CTL40iniReg::GetDbIniFilePath(char* out) const {
    if (out == nullptr) return 0;
    std::memcpy(out, storeIni_, std::strlen(storeIni_) + 1);
    // The path is copied out even when the file is missing; the result says whether it exists.
    return storeIni_[0] != '\0' && platform::files::exists(storeIni_) ? 1 : 0;
}

int CTL40iniReg::GetDefaultIniFilePath(char* out, int easy) const {
    if (out == nullptr) return 0;
    const char* source = easy == 1 ? defaultEasyIni_ : defaultIni_;
    std::memcpy(out, source, std::strlen(source) + 1);
    return source[0] != '\0' && platform::files::exists(source) ? 1 : 0;
}

int CTL40iniReg::CopyDefaultIniFileToDbIniFile(int failIfExists) {
    if (defaultIni_[0] == '\0' || storeIni_[0] == '\0') return 0;
    if (!platform::files::exists(defaultIni_)) return 0;
    // Without a store both paths name the same file: there is nothing to copy.
    if (std::strcmp(defaultIni_, storeIni_) == 0) return failIfExists != 0 ? 0 : 1;

    const std::string folder = fs::path(storeIni_).parent_path().string();
    // The store's folder is made first, since the copy into it needs the folder to exist.
    AecrbsMakeDirectoryEx(folder.c_str());
    if (!platform::files::copyFile(defaultIni_, storeIni_, failIfExists != 0)) return 0;
    // The shipped file may be read-only; the store's copy is the user's.
    platform::files::setNormalAttributes(storeIni_);
    return 1;
}

// --- Values -------------------------------------------------------------------------

int CTL40iniReg::GetKeyValueInt(const char* section, const char* key) const {
    if (section == nullptr || key == nullptr || defaultIni_[0] == '\0') return 0;
    return static_cast<int>(GetPrivateProfileIntA(section, key, 0, defaultIni_));
}

std::string CTL40iniReg::GetKeyValueString(const char* section, const char* key) const {
    if (section == nullptr || key == nullptr || storeIni_[0] == '\0') return {};
    char buffer[4096];
    const uint32_t n = GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, storeIni_);
    return std::string(buffer, n);
}

uint8_t CTL40iniReg::GetMachineID() const {
    if (storeIni_[0] == '\0') return 0;
    return static_cast<uint8_t>(GetPrivateProfileIntA("SYSTEM", "MACHINE_TYPE", 0, storeIni_));
}

void CTL40iniReg::GetModelIndentName(char* out) const {
    if (out != nullptr) std::memcpy(out, model_, std::strlen(model_) + 1);
}

void CTL40iniReg::CreateFileNoKeyName(int number, char* out) const {
    // "%03d", bounded to 12 characters: 7 gives "007", and 1234 gives "1234".
    if (out != nullptr) std::snprintf(out, 12, "%03d", number);
}

void CTL40iniReg::CreateFieldNoKeyName(int number, char* out) const {
    if (out != nullptr) std::snprintf(out, 12, "%03d", number);
}

int CTL40iniReg::IsNumeric(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    for (const char* p = text; *p != '\0'; ++p)
        if (!(*p >= '0' && *p <= '9') && *p != '?') return 0;
    return 1;
}
