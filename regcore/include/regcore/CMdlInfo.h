#pragma once

// The suite-wide settings of the system INI "ECRTL40.ini": switches, the
// lists of register (ECR) and KIV models, and which register models a KIV
// mode does not support. Every getter reads the file anew; missing files,
// sections and keys read as empty, 0 or off.

#include "regcore/MachineInformation.h"
#include "regcore/regcore_export.h"

#include <cstdint>
#include <string>
#include <vector>

class REGCORE_API CMdlInfo {
public:
    // Model lists.
    static constexpr int kKivList = 0;  // "KIV_LIST"
    static constexpr int kEcrList = 1;  // "ECR_LIST"

    // Search kinds of SearchMcnInfo.
    static constexpr unsigned long kSearchModelNo = 1;
    static constexpr unsigned long kSearchIdentName = 2;
    static constexpr unsigned long kSearchSecondName = 4;
    static constexpr unsigned long kSearchRmCode = 64;
    static constexpr unsigned long kSearchIdCode = 512;

    // Reads the user mode and fixes the path of the system INI.
    CMdlInfo();
    virtual ~CMdlInfo();

    // The raw "USERMODE" read at construction (not limited to 0..2).
    [[nodiscard]] uint32_t GetCurrExecMode() const { return execMode_; }
    [[nodiscard]] const std::string& GetIniPath() const { return iniPath_; }

    // "DATABASEPATH" of "CONFIG" (empty when missing).
    [[nodiscard]] std::string GetDataFolder();
    void SetDataFolder(const std::string& folder);
    // "FIXEDFONT" of "CONFIG".
    [[nodiscard]] std::string GetDefaultFont();
    void SetDefaultFont(const std::string& face);

    // Switches: 1 when the value is "ON" in any case, else 0.
    [[nodiscard]] int GetConvertArabic();     // "CONVARABIC" of "FILECOMMCONV"
    [[nodiscard]] int GetFileCommConv();      // the same key
    void SetConvertArabic(int on);            // "ON" for 1, "OFF" otherwise
    [[nodiscard]] int GetArabicRTLReading();  // "ARABICRTLRD" of "FILECOMMCONV"
    [[nodiscard]] int GetDetailSettingAct();  // "DETAILSET" of "CONFIG"
    [[nodiscard]] int GetCSVFileAct();        // "CSVFILE" of "CONFIG"
    [[nodiscard]] int GetOptionsAct();        // "OPTIONS" of "CONFIG"
    // "ECRID" of "DEFAULTACTION", 0 when missing.
    [[nodiscard]] int GetDefaultActionECRId();

    // Reload a model list; the number of entries loaded. Loading stops at the
    // first missing or empty entry key "01", "02", ...
    int InitECRInfo();
    int InitKIVInfo();
    int InitMcnInfo(int list);

    // Copy entry `index` of the loaded list; 0 (output untouched) when the
    // index is outside the loaded entries, the list is unknown or `out` null.
    int GetECRInfo(int index, Machine_Information* out);
    int GetKIVInfo(int index, Machine_Information* out);
    int GetMcnInfo(int list, int index, Machine_Information* out);

    // Reload the list and copy the first matching entry; 0 when none matches.
    // Names and RM codes compare ignoring case.
    int GetMcnInfoForModelNo(int list, int modelNo, Machine_Information* out);
    int GetMcnInfoForIndentName(int list, const char* name, Machine_Information* out);
    int GetMcnInfoForRmCode(int list, const char* rmCode, Machine_Information* out);
    int GetMcnInfoForIDCode(int list, unsigned char idCode, Machine_Information* out);

    // 0 when `modelNo` is listed under "KIVNOTSUPPORTECR" for the current
    // mode (1 "PROMODE", 2 "SIMPLEMODE", 3 "KIVSPLMODE", 4 "KIVPROMODE",
    // otherwise "NETREGMODE"), else 1.
    [[nodiscard]] int IsKIVSupportECR(unsigned long modelNo);

    // Opens the system INI to every user; failures are silent.
    void SetSecurityForIniFile();

private:
    void ClearMcnInfo(Machine_Information* info);
    void SetOneInfo(Machine_Information* info, std::vector<std::string>* columns);
    int SearchMcnInfo(int list, const void* key, unsigned long kind, Machine_Information* out);
    [[nodiscard]] int GetSwitch(const char* section, const char* key);
    [[nodiscard]] std::vector<Machine_Information>* ListOf(int list);

    std::string iniPath_;
    uint32_t execMode_ = 0;
    std::vector<Machine_Information> ecrList_;
    std::vector<Machine_Information> kivList_;
};
