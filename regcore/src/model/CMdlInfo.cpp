/*
 * Reads and writes model settings in the system INI and loads the ECR and KIV machine tables from
 * it. The constructor fixes the INI path and the user mode once. Each getter and setter then goes
 * to the file through a fresh CCtrlCmn, so only the two machine lists are cached. InitMcnInfo
 * fills ecrList_ or kivList_ from numbered CSV lines, and GetMcnInfo reads them by position. The
 * GetMcnInfoFor… searches reload the list before scanning it.
 */
#include "regcore/CMdlInfo.h"

#include "ini/TextNumber.h"
#include "platform/files.h"
#include "regcore/CBasePath.h"
#include "regcore/CCtrlCmn.h"
#include "regcore/aecrbs_paths.h"

#include <strings.h>

#include <cstdio>

namespace {

constexpr const char* kConfig = "CONFIG";
constexpr const char* kFileCommConv = "FILECOMMCONV";

// Only kEcrList maps to "ECR_LIST" and any other value gives "KIV_LIST", so callers check the list
// number with ListOf first.
const char* sectionOf(int list) {
    return list == CMdlInfo::kEcrList ? "ECR_LIST" : "KIV_LIST";
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

// execMode_ is read only here, so IsKIVSupportECR sees a later change of USERMODE only in a new
// object.
CMdlInfo::CMdlInfo() : iniPath_(CBasePath().GetSystemIniPath()) {
    AecrbsGetTL40UserMode(&execMode_);
}

CMdlInfo::~CMdlInfo() = default;

// --- Settings -----------------------------------------------------------------

std::string CMdlInfo::GetDataFolder() {
    std::string value;
    CCtrlCmn().GetIniFileString(iniPath_, kConfig, "DATABASEPATH", value);
    return value;
}

void CMdlInfo::SetDataFolder(const std::string& folder) {
    CCtrlCmn().SetIniFileString(iniPath_, kConfig, "DATABASEPATH", folder.c_str());
}

std::string CMdlInfo::GetDefaultFont() {
    std::string value;
    CCtrlCmn().GetIniFileString(iniPath_, kConfig, "FIXEDFONT", value);
    return value;
}

void CMdlInfo::SetDefaultFont(const std::string& face) {
    CCtrlCmn().SetIniFileString(iniPath_, kConfig, "FIXEDFONT", face.c_str());
}

// A case-insensitive "ON" gives 1: "on" gives 1, while "1", "OFF" and an empty value all give 0.
int CMdlInfo::GetSwitch(const char* section, const char* key) {
    std::string value;
    CCtrlCmn().GetIniFileString(iniPath_, section, key, value);
    return equalsIgnoringCase(value, "ON") ? 1 : 0;
}

int CMdlInfo::GetConvertArabic() {
    return GetSwitch(kFileCommConv, "CONVARABIC");
}
int CMdlInfo::GetFileCommConv() {
    return GetSwitch(kFileCommConv, "CONVARABIC");
}

// Only 1 writes "ON"; 0, 2 and -1 all write "OFF".
void CMdlInfo::SetConvertArabic(int on) {
    CCtrlCmn().SetIniFileString(iniPath_, kFileCommConv, "CONVARABIC", on == 1 ? "ON" : "OFF");
}

int CMdlInfo::GetArabicRTLReading() {
    return GetSwitch(kFileCommConv, "ARABICRTLRD");
}
int CMdlInfo::GetDetailSettingAct() {
    return GetSwitch(kConfig, "DETAILSET");
}
int CMdlInfo::GetCSVFileAct() {
    return GetSwitch(kConfig, "CSVFILE");
}
int CMdlInfo::GetOptionsAct() {
    return GetSwitch(kConfig, "OPTIONS");
}

int CMdlInfo::GetDefaultActionECRId() {
    int value = 0;
    CCtrlCmn().GetIniFileValue(iniPath_, "DEFAULTACTION", "ECRID", &value);
    return value;
}

void CMdlInfo::SetSecurityForIniFile() {
    platform::files::setOpenAccess(iniPath_);
}

// --- Model lists ----------------------------------------------------------------

std::vector<Machine_Information>* CMdlInfo::ListOf(int list) {
    if (list == kEcrList) return &ecrList_;
    if (list == kKivList) return &kivList_;
    return nullptr;
}

int CMdlInfo::InitECRInfo() {
    return InitMcnInfo(kEcrList);
}
int CMdlInfo::InitKIVInfo() {
    return InitMcnInfo(kKivList);
}

// Rebuilds the list from scratch: old entries are dropped, then keys "01", "02", … up to
// TOTALCOUNT are read, and a count past 99 gives keys "100" and up. An unknown list number returns
// 0 and leaves both lists alone.
int CMdlInfo::InitMcnInfo(int list) {
    std::vector<Machine_Information>* target = ListOf(list);
    if (target == nullptr) return 0;
    target->clear();

    CCtrlCmn ctrl;
    int total = 0;
    ctrl.GetIniFileValue(iniPath_, sectionOf(list), "TOTALCOUNT", &total);
    for (int n = 1; n <= total; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "%02d", n);
        std::string line;
        // The loop stops at the first key whose read returns 0. With TOTALCOUNT 5 and no "03", the
        // list holds two entries, so the size returned, not TOTALCOUNT, is the count.
        if (ctrl.GetIniFileString(iniPath_, sectionOf(list), key, line) == 0) break;
        std::vector<std::string> columns;
        ctrl.DivCSVString(line.c_str(), columns);
        // Each row starts from a cleared entry, so fields whose columns are missing keep their
        // defaults rather than the previous row's values.
        Machine_Information info;
        ClearMcnInfo(&info);
        SetOneInfo(&info, &columns);
        target->push_back(std::move(info));
    }
    return static_cast<int>(target->size());
}

int CMdlInfo::GetECRInfo(int index, Machine_Information* out) {
    return GetMcnInfo(kEcrList, index, out);
}

int CMdlInfo::GetKIVInfo(int index, Machine_Information* out) {
    return GetMcnInfo(kKivList, index, out);
}

int CMdlInfo::GetMcnInfo(int list, int index, Machine_Information* out) {
    const std::vector<Machine_Information>* source = ListOf(list);
    // index is checked against the list as last loaded; out is left untouched on every 0 return.
    if (source == nullptr || out == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= source->size())
        return 0;
    *out = (*source)[static_cast<std::size_t>(index)];
    return 1;
}

int CMdlInfo::GetMcnInfoForModelNo(int list, int modelNo, Machine_Information* out) {
    return SearchMcnInfo(list, &modelNo, kSearchModelNo, out);
}

int CMdlInfo::GetMcnInfoForIndentName(int list, const char* name, Machine_Information* out) {
    return SearchMcnInfo(list, name, kSearchIdentName, out);
}

int CMdlInfo::GetMcnInfoForRmCode(int list, const char* rmCode, Machine_Information* out) {
    return SearchMcnInfo(list, rmCode, kSearchRmCode, out);
}

int CMdlInfo::GetMcnInfoForIDCode(int list, unsigned char idCode, Machine_Information* out) {
    return SearchMcnInfo(list, &idCode, kSearchIdCode, out);
}

void CMdlInfo::ClearMcnInfo(Machine_Information* info) {
    if (info != nullptr) *info = Machine_Information{};
}

// Columns are positional: model number, ident name, second name, attribute, attribute text, RM
// code, numeric attribute, ID code. A row of three columns sets only the first three fields.
void CMdlInfo::SetOneInfo(Machine_Information* info, std::vector<std::string>* columns) {
    if (info == nullptr || columns == nullptr) return;
    const std::vector<std::string>& c = *columns;
    const auto number = [&](std::size_t i) { return regcore::atoiLike(c[i].c_str()); };
    const std::size_t n = c.size();
    if (n > 0) info->modelNo = number(0);
    if (n > 1) info->identName = c[1];
    if (n > 2) info->secondName = c[2];
    // Narrowed to 8 bits after the text conversion, so "300" stores 44.
    if (n > 3) info->attribute = static_cast<uint8_t>(number(3));
    if (n > 4) info->attributeText = c[4];
    if (n > 5) info->rmCode = c[5];
    if (n > 6) info->numericAttribute = number(6);
    if (n > 7) info->idCode = static_cast<uint8_t>(number(7));
}

// key points to an int for kSearchModelNo, to an unsigned char for kSearchIdCode and to a C string
// for the three name kinds.
int CMdlInfo::SearchMcnInfo(int list, const void* key, unsigned long kind,
                            Machine_Information* out) {
    if (key == nullptr || out == nullptr || ListOf(list) == nullptr) return 0;
    // Reloads the list from the INI on every search, replacing whatever was loaded before.
    InitMcnInfo(list);
    for (const Machine_Information& info : *ListOf(list)) {
        bool match = false;
        switch (kind) {
            case kSearchModelNo:
                match = info.modelNo == *static_cast<const int*>(key);
                break;
            case kSearchIdentName:
                match = equalsIgnoringCase(info.identName, static_cast<const char*>(key));
                break;
            case kSearchSecondName:
                match = equalsIgnoringCase(info.secondName, static_cast<const char*>(key));
                break;
            case kSearchRmCode:
                match = equalsIgnoringCase(info.rmCode, static_cast<const char*>(key));
                break;
            case kSearchIdCode:
                match = info.idCode == *static_cast<const unsigned char*>(key);
                break;
            // An unknown kind returns 0 at the first entry; on an empty list the loop never runs
            // and 0 comes from the end.
            default:
                return 0;
        }
        // The first match in file order wins, so later duplicates are never returned.
        if (match) {
            *out = info;
            return 1;
        }
    }
    return 0;
}

// --- KIV support ------------------------------------------------------------------

int CMdlInfo::IsKIVSupportECR(unsigned long modelNo) {
    const char* key = "NETREGMODE";
    // The user mode picks the key: 1 PROMODE, 2 SIMPLEMODE, 3 KIVSPLMODE, 4 KIVPROMODE, and 0 or
    // any other value NETREGMODE.
    switch (execMode_) {
        case 1:
            key = "PROMODE";
            break;
        case 2:
            key = "SIMPLEMODE";
            break;
        case 3:
            key = "KIVSPLMODE";
            break;
        case 4:
            key = "KIVPROMODE";
            break;
        default:
            break;
    }
    CCtrlCmn ctrl;
    std::string value;
    // A key whose read returns 0 counts as supported. Otherwise the value is a CSV list of
    // unsupported model numbers: with "101,205", model 205 gives 0 and model 300 gives 1.
    if (ctrl.GetIniFileString(iniPath_, "KIVNOTSUPPORTECR", key, value) == 0) return 1;
    std::vector<uint32_t> numbers;
    ctrl.DivCSVDWord(value.c_str(), numbers);
    return ctrl.ChechValInArray(&numbers, static_cast<uint32_t>(modelNo)) != 0 ? 0 : 1;
}
