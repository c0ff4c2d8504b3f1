#pragma once

// Locates the model INI of one register or KIV model: the shipped default in
// the installation ("<RegisterPath|KivPath>/<model>/<model>.INI", and the
// easy variant "<model>_EZ.INI") and the store's own copy
// ("<database>/S%03d/<M001|O001>/<model>.INI").
//
// When the installation ships a model INI of another "INIFILEVER" than the
// store's copy (user mode 1 only), the model constructor rebuilds the store's
// copy from the default and carries over the values a user may have changed;
// the previous copy is kept beside it with ".BAK" appended. The new copy is
// built completely in a ".TMP" file first, so a failure leaves the store's
// copy as it was.

#include "regcore/regcore_export.h"

#include "platform/profile.h"

#include <cstdint>
#include <string>

class REGCORE_API CTL40iniReg {
public:
    static constexpr int kPathSize = 261;
    static constexpr int kModelNameSize = 21;

    // Model constructor: fills the three paths and runs the version check.
    // A model name that is empty, longer than 20 characters or not a plain
    // folder name leaves all paths empty.
    CTL40iniReg(const char* model, int store, int kiv);
    // Wraps one given INI file: default and store path are both `iniPath`,
    // no model, store 0, no version check.
    CTL40iniReg(const char* iniPath, int kiv);

    // Copies the store INI path (261-character buffer); 1 when that file exists.
    int GetDbIniFilePath(char* out) const;
    // Copies the default easy INI path when `easy` is 1, else the default INI
    // path; 1 when that file exists.
    int GetDefaultIniFilePath(char* out, int easy) const;
    // Copies the default INI over the store INI, creating the store's folders
    // (open to everyone). 0 when the default is missing, or when the store
    // INI exists and `failIfExists` is non-zero.
    int CopyDefaultIniFileToDbIniFile(int failIfExists);

    // Integer from the default INI, 0 when missing.
    [[nodiscard]] int GetKeyValueInt(const char* section, const char* key) const;
    // String (at most 4095 characters) from the store INI, empty when missing.
    [[nodiscard]] std::string GetKeyValueString(const char* section, const char* key) const;
    // "MACHINE_TYPE" of "SYSTEM" in the store INI, 8 bits.
    [[nodiscard]] uint8_t GetMachineID() const;
    // Copies the model name (21-character buffer).
    void GetModelIndentName(char* out) const;
    // The model install folder (260-character buffer); 1 when available.
    int GetModelInstallPath(char* out) const;

    // The number as "%03d" (buffer of 12 characters holds any number).
    void CreateFileNoKeyName(int number, char* out) const;
    void CreateFieldNoKeyName(int number, char* out) const;
    // 1 when the text is not empty and holds only digits and "?".
    [[nodiscard]] static int IsNumeric(const char* text);

private:
    void CheckCopyINIVersion();
    bool CopyKeyValue1(platform::profile::Batch& target);
    bool CopyKeyValue2(platform::profile::Batch& target);
    bool CopyKeyValue3(platform::profile::Batch& target);
    bool CopyKeyValue4(platform::profile::Batch& target);
    void CreateDbIniFilePath();
    void CreateDefaultIniFilePath();
    void CreateRegKivModelNoDirName(char* out) const;
    int GetRegKivPath(char* out) const;

    int32_t kiv_ = 0;
    int32_t store_ = 0;
    char model_[kModelNameSize] = {};
    char defaultIni_[kPathSize] = {};
    char defaultEasyIni_[kPathSize] = {};
    char storeIni_[kPathSize] = {};
};
