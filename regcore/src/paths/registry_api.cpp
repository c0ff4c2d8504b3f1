// Registry values of the suite under SOFTWARE\Orven\ECRTL40\SYSTEM.

#include "base/CApiGuard.h"
#include "pathsupport.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "regcore/aecrbs_paths.h"

#include <cstring>

using platform::registry::Hive;
using platform::registry::ValueType;
using platform::text::Overflow;
using regcore::base::guarded;
using regcore::paths::keyName;

namespace {

// Returns 1 in every case. When out has room it is cleared first, so each of these leaves an empty
// string: a key name too long for kPathChars, a missing value, a value that is not a string, or
// one too long for size.
int getString(Hive hive, const char* subKey, char* out, uint32_t size, const char* name) {
    if (out == nullptr || size == 0) return 1;
    out[0] = '\0';
    auto key = keyName(subKey);
    if (!key) return 1;
    auto value = platform::registry::readValue(hive, *key, name ? name : "");
    if (value && value->type == ValueType::String)
        platform::text::copyBounded(out, size, value->text, Overflow::Empty);
    return 1;
}

// keepOnFailure picks one of two ways to report a miss. With false, 0 is written to out and 1 is
// returned. With true, out is left as it was and 0 is returned. A key name too long for kPathChars
// counts as a miss.
int getDWord(Hive hive, const char* subKey, uint32_t* out, const char* name, bool keepOnFailure) {
    auto key = keyName(subKey);
    std::optional<platform::registry::Value> value;
    // The read is skipped when the key name did not fit, so value stays empty and the call reports
    // a miss.
    if (key) value = platform::registry::readValue(hive, *key, name ? name : "");
    const bool found = value && value->type == ValueType::DWord;
    if (out != nullptr && (found || !keepOnFailure)) *out = found ? value->dword : 0;
    return found || !keepOnFailure ? 1 : 0;
}

// The three active numbers are stored as at most three characters ("%03d");
// the caller's buffers hold four. A longer stored value (the user hive is the
// user's to edit) reads like an absent one instead of overrunning them.
void getDesktopValue(const char* name, char* out) {
    if (out == nullptr) return;
    char work[4096];
    // work is far larger than the caller's buffer, so a stored value of any likely length comes
    // back whole and only the bounded copy below can reject it.
    AecrbsGetRegistryCurrentUserSystemString(nullptr, work, sizeof work, name);
    // An empty read, or a value that does not fit the four-byte buffer with its terminator, falls
    // back to "999". For example, a stored "1234" needs five bytes and reads as "999".
    if (work[0] == '\0' ||
        !platform::text::copyBounded(out, AECRBS_DESKTOP_VALUE_SIZE, work, Overflow::Empty))
        platform::text::copyBounded(out, AECRBS_DESKTOP_VALUE_SIZE, "999", Overflow::Empty);
}

}  // namespace

extern "C" {

// A key name that would not fit kPathChars fails the check without touching the registry.
int AecrbsCheckRegistryCurrentUserSystemKey(const char* subKey) {
    return guarded(0, [&]() -> int {
        auto key = keyName(subKey);
        return key && platform::registry::keyExists(Hive::CurrentUser, *key) ? 1 : 0;
    });
}

int AecrbsGetRegistryCurrentUserSystemString(const char* subKey, char* out, uint32_t size,
                                             const char* name) {
    // The first argument of guarded differs by call. String and plain DW reads pass 1 and Ex reads
    // pass 0, the same result each gives on a miss.
    return guarded(1,
                   [&]() -> int { return getString(Hive::CurrentUser, subKey, out, size, name); });
}

int AecrbsGetRegistryCurrentUserSystemValueDW(const char* subKey, uint32_t* out, const char* name) {
    return guarded(1,
                   [&]() -> int { return getDWord(Hive::CurrentUser, subKey, out, name, false); });
}

// Ex form: a missing or non-DWORD value returns 0 and leaves *out unchanged, so a caller's default
// survives.
int AecrbsGetRegistryCurrentUserSystemValueDWEx(const char* subKey, uint32_t* out,
                                                const char* name) {
    return guarded(0,
                   [&]() -> int { return getDWord(Hive::CurrentUser, subKey, out, name, true); });
}

int AecrbsGetRegistryLocalMachineSystemString(const char* subKey, char* out, uint32_t size,
                                              const char* name) {
    return guarded(1,
                   [&]() -> int { return getString(Hive::LocalMachine, subKey, out, size, name); });
}

int AecrbsGetRegistryLocalMachineSystemValueDW(const char* subKey, uint32_t* out,
                                               const char* name) {
    return guarded(1,
                   [&]() -> int { return getDWord(Hive::LocalMachine, subKey, out, name, false); });
}

int AecrbsGetRegistryLocalMachineSystemValueDWEx(const char* subKey, uint32_t* out,
                                                 const char* name) {
    return guarded(0,
                   [&]() -> int { return getDWord(Hive::LocalMachine, subKey, out, name, true); });
}

// A null value is refused before anything is written. A null name becomes the empty name, as in
// the reads.
int AecrbsSetRegistryCurrentUserSystemString(const char* subKey, const char* name,
                                             const char* value) {
    return guarded(0, [&]() -> int {
        auto key = keyName(subKey);
        if (!key || value == nullptr) return 0;
        return platform::registry::writeString(Hive::CurrentUser, *key, name ? name : "", value)
                   ? 1
                   : 0;
    });
}

int AecrbsSetRegistryCurrentUserSystemValueDW(const char* subKey, const char* name,
                                              const uint32_t* value) {
    return guarded(0, [&]() -> int {
        auto key = keyName(subKey);
        if (!key || value == nullptr) return 0;
        return platform::registry::writeDWord(Hive::CurrentUser, *key, name ? name : "", *value)
                   ? 1
                   : 0;
    });
}

// Each output is filled separately and null ones are skipped. The result is 1 whatever was found,
// because missing values come back as "999".
int AecrbsGetDesktopRegister(char* branch, char* store, char* reg) {
    return guarded(1, [&]() -> int {
        getDesktopValue("CURRENTBRANCH", branch);
        getDesktopValue("CURRENTSTORE", store);
        getDesktopValue("CURRENTREGISTER", reg);
        return 1;
    });
}

int AecrbsSetDesktopRegister(const char* branch, const char* store, const char* reg) {
    return guarded(0, [&]() -> int {
        // && stops at the first failed write. If the store write fails, the branch is already
        // written and the register is left as it was.
        return AecrbsSetRegistryCurrentUserSystemString(nullptr, "CURRENTBRANCH", branch) &&
                       AecrbsSetRegistryCurrentUserSystemString(nullptr, "CURRENTSTORE", store) &&
                       AecrbsSetRegistryCurrentUserSystemString(nullptr, "CURRENTREGISTER", reg)
                   ? 1
                   : 0;
    });
}

}  // extern "C"
