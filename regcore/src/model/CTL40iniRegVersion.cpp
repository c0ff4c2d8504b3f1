// CTL40iniReg: rebuilding the store's model INI when the installation ships
// a model INI of another layout version.

#include "regcore/CTL40iniReg.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "regcore/CCtrlCmn.h"
#include "regcore/CUserNo.h"

#include <cstdio>
#include <string>
#include <vector>

using platform::profile::GetPrivateProfileIntA;
using platform::profile::GetPrivateProfileStringA;

namespace {

constexpr uint32_t kLongValue = 4096;
constexpr uint32_t kPathValue = 1024;
// An INI file larger than this is not read (as in platform::profile).
constexpr std::size_t kMaxIniBytes = 64u << 20;

int iniVersion(const char* ini) {
    return static_cast<int>(GetPrivateProfileIntA("SYSTEM", "INIFILEVER", 0, ini));
}

// Copies one value from `from` to `to` when `from` has it non-empty, in
// double quotes when `quoted`. False only when the write failed.
bool carry(const char* from, platform::profile::Batch& to, const char* section, const char* key,
           uint32_t size, bool quoted = false) {
    std::vector<char> buffer(size);
    const uint32_t n = GetPrivateProfileStringA(section, key, "", buffer.data(), size, from);
    if (n == 0) return true;
    std::string value(buffer.data(), n);
    if (quoted) value = "\"" + value + "\"";
    return to.write(section, key, value.c_str());
}

// A key of a "FILE%04d" section that holds a user's value: longer than one
// character, beginning with "F" and ending in "D", "E" or "M".
bool isUserFieldKey(const std::string& key) {
    if (key.size() < 2 || key.front() != 'F') return false;
    const char last = key.back();
    return last == 'D' || last == 'E' || last == 'M';
}

}  // namespace

void CTL40iniReg::CheckCopyINIVersion() {
    if (store_ <= 0 || defaultIni_[0] == '\0' || storeIni_[0] == '\0') return;
    if (CUserNo().GetUserMode() != 1) return;
    if (iniVersion(defaultIni_) == iniVersion(storeIni_)) return;

    const std::string store(storeIni_);
    const std::string backup = store + ".BAK";

    // The new copy is the default INI with the store's values carried over,
    // built in memory and put in place in one step by the platform's atomic
    // writer (its temporary file stands for the ".TMP" copy of Part 1.3): any
    // failure on the way leaves the store's copy untouched.
    auto defaults = platform::files::readWhole(defaultIni_, kMaxIniBytes);
    if (!defaults) return;
    platform::profile::Batch edits(store, std::move(*defaults));
    if (!CopyKeyValue1(edits) || !CopyKeyValue2(edits) || !CopyKeyValue3(edits) ||
        !CopyKeyValue4(edits))
        return;

    // Keep the previous copy as ".BAK", then replace the store's copy, so the
    // store always has a complete model INI.
    if (platform::files::exists(store) && !platform::files::copyFile(store, backup, false)) return;
    if (!edits.commit()) return;
    // The shipped file may be read-only; the store's copy is the user's.
    platform::files::setNormalAttributes(store);
}

bool CTL40iniReg::CopyKeyValue1(platform::profile::Batch& target) {
    return carry(storeIni_, target, "FILE_INF", "PGMICONS", kLongValue) &&
           carry(storeIni_, target, "FILE_EXPORT", "INIPATH", kPathValue) &&
           carry(storeIni_, target, "FILE_IMPORT", "INIPATH", kPathValue);
}

bool CTL40iniReg::CopyKeyValue2(platform::profile::Batch& target) {
    std::vector<std::string> keys;
    CCtrlCmn().GetIniFileKeyList(storeIni_, "FIELD_TITLES", keys);
    for (const std::string& key : keys)
        if (!carry(storeIni_, target, "FIELD_TITLES", key.c_str(), kLongValue)) return false;
    return true;
}

bool CTL40iniReg::CopyKeyValue3(platform::profile::Batch& target) {
    // Written back in double quotes so that surrounding blanks and quotes
    // survive.
    for (int n = 1; n <= 99; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "%03d", n);
        if (!carry(storeIni_, target, "PGMFILES", key, kLongValue, true) ||
            !carry(storeIni_, target, "PGMICONTITLE", key, kLongValue, true))
            return false;
    }
    return true;
}

bool CTL40iniReg::CopyKeyValue4(platform::profile::Batch& target) {
    CCtrlCmn ctrl;
    for (int n = 1; n <= 99; ++n) {
        char section[16];
        std::snprintf(section, sizeof section, "FILE%04d", n);
        std::vector<std::string> keys;
        ctrl.GetIniFileKeyList(storeIni_, section, keys);
        for (const std::string& key : keys)
            if (isUserFieldKey(key) && !carry(storeIni_, target, section, key.c_str(), kLongValue))
                return false;
    }
    return true;
}
