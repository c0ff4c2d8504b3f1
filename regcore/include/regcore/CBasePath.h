#pragma once

// Installation and data folders of the suite as a stateless class; most
// members forward to the Aecrbs functions of aecrbs_paths.h. Output buffers
// hold 260 characters.

#include "regcore/regcore_export.h"

#include <string>

class REGCORE_API CBasePath {
public:
    // Folder names.
    void CreateBranchNoDirName(int number, char* out) const;       // "B%03d"
    void CreateStoreNoDirName(int number, char* out) const;        // "S%03d"
    void CreateModelNoDirName(char* out) const;                    // "M001"
    void CreateKivModelNoDirName(char* out) const;                 // "O001"
    void CreateKivMenuImageDirName(char* out) const;               // "MENUIMG"
    void CreateKivMenuImageFileName(int number, char* out) const;  // "IMG%05d"
    void CreateKivMenuImageIconName(int number, char* out) const;  // "ICO%05d"

    // Installation values; 1 when available.
    int GetInstallPath(char* out) const;
    int GetRegisterPath(char* out) const;
    int GetKivPath(char* out) const;
    int GetSystemPath(char* out) const;
    int GetTemplatePath(char* out) const;
    int GetDataBasePath(char* out) const;

    // Model install and default folders; 0 and an empty output when the root
    // is unavailable or the folder does not fit 260 characters.
    int GetRegisterModelPath(const char* model, char* out) const;
    int GetRegisterModelDefaultPath(const char* model, char* out) const;
    int GetKivModelPath(const char* model, char* out) const;
    int GetKivModelDefaultPath(const char* model, char* out) const;

    // The system INI "ECRTL40.ini" in the application-data root; empty when
    // "AppDataPath" is unavailable (never a name relative to the current
    // folder), so that reads through it give their defaults.
    [[nodiscard]] std::string GetSystemIniPath() const;
    // Never fails: the suite temporary folder (AecrbsGetTL40TempPath, not
    // created here), else the system temporary folder (platform's
    // systemTempFolder: the sandbox's "tmp", $TMPDIR or "/tmp"), else "/tmp/";
    // always ending in "/".
    [[nodiscard]] std::string GetLocalTemporaryPath() const;

    int GetTempPathA(char* out) const;
    int GetTempFileNameA(char* out, const char* suffix) const;
    // A unique name that does not exist yet; the file is not created. 0 for a
    // null output.
    static int CreateTempFileName(const char* folder, const char* prefix, const char* suffix,
                                  char* out);

    // "BACKUPFOLDER" of the user hive, or the default backup folder (empty
    // when that cannot be named either). Always 1.
    int GetBackupFolder(char* out) const;
    int SetBackupFolder(const char* folder) const;
};
