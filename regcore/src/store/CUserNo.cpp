/*
 * Moves the active branch, store and register numbers and the user mode between their stored forms
 * and ints. The three numbers are read from the desktop values of the user hive only in user mode
 * 1; in the other modes the fixed constants are reported. SetActiveUser writes them back as
 * three-digit text through AecrbsSetDesktopRegister, and the mode name is looked up in the
 * language file by mode index. The Conv helpers all go through one formatter and atoiLike.
 */
#include "regcore/CUserNo.h"

#include "ini/TextNumber.h"
#include "platform/text.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"

#include <cstdint>
#include <cstdio>

namespace {

// Largest "%03d" or "%d" of an int with its terminator.
constexpr std::size_t kNumberBufferSize = 12;
// Largest text of the language file with its terminator.
constexpr std::size_t kTextBufferSize = 1024;

// Formats into a local buffer that fits any int, then copies with Truncate, so a small size cuts
// the text instead of emptying it. %03d only sets a minimum width: 5 gives "005", but 1234 stays
// "1234".
void formatNumber(bool threeDigits, int number, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    char text[kNumberBufferSize];
    if (threeDigits)
        std::snprintf(text, sizeof text, "%03d", number);
    else
        std::snprintf(text, sizeof text, "%d", number);
    platform::text::copyBounded(out, size, text, platform::text::Overflow::Truncate);
}

void formatThreeDigits(int number, char* out, std::size_t size) {
    formatNumber(true, number, out, size);
}

}  // namespace

// --- Active branch, store and register ------------------------------------------

int CUserNo::GetActiveUser(int* branch, int* store, int* reg) {
    int b = kFixedBranch;
    int s = kFixedStore;
    int r = kFixedRegister;
    int result = 1;
    // Only mode 1 reads the desktop values. Modes 0 and 2 keep the fixed numbers and return 1.
    if (GetUserMode() == 1) {
        char bt[AECRBS_DESKTOP_VALUE_SIZE] = {};
        char st[AECRBS_DESKTOP_VALUE_SIZE] = {};
        char rt[AECRBS_DESKTOP_VALUE_SIZE] = {};
        result = AecrbsGetDesktopRegister(bt, st, rt);
        // A desktop value that was absent or too long was already replaced by "999", so that
        // number reads as 999 here.
        b = regcore::atoiLike(bt);
        s = regcore::atoiLike(st);
        r = regcore::atoiLike(rt);
    }
    if (branch != nullptr) *branch = b;
    if (store != nullptr) *store = s;
    if (reg != nullptr) *reg = r;
    return result;
}

int CUserNo::GetActiveBranchNo(int* branch) {
    return GetActiveUser(branch, nullptr, nullptr);
}
int CUserNo::GetActiveStoreNo(int* store) {
    return GetActiveUser(nullptr, store, nullptr);
}
int CUserNo::GetActiveRegisterNo(int* reg) {
    return GetActiveUser(nullptr, nullptr, reg);
}

int CUserNo::SetActiveUser(int branch, int store, int reg) {
    // All three numbers are checked before any is written, so a stored value never needs more than
    // three digits and always fits the four-byte reads.
    for (const int n : {branch, store, reg})
        if (n < 0 || n > 999) return 0;
    char bt[kNumberBufferSize];
    char st[kNumberBufferSize];
    char rt[kNumberBufferSize];
    formatThreeDigits(branch, bt, sizeof bt);
    formatThreeDigits(store, st, sizeof st);
    formatThreeDigits(reg, rt, sizeof rt);
    return AecrbsSetDesktopRegister(bt, st, rt) != 0 ? 1 : 0;
}

// --- User mode ---------------------------------------------------------------------

int CUserNo::GetUserMode() {
    // mode starts at 0, so a read that leaves it unwritten yields mode 0.
    uint32_t mode = 0;
    AecrbsGetTL40UserMode(&mode);
    // Compared unsigned: negative values count as 0 too.
    return mode > 2 ? 0 : static_cast<int>(mode);
}

int CUserNo::GetUserMode(unsigned long* mode) {
    // A null pointer fails without reading the mode.
    if (mode == nullptr) return 0;
    *mode = static_cast<unsigned long>(GetUserMode());
    return 1;
}

int CUserNo::GetUserMode(char* name) {
    // The one-argument form assumes the caller's buffer holds kTextBufferSize (1024) characters.
    return GetUserMode(name, kTextBufferSize);
}

int CUserNo::GetUserMode(char* name, std::size_t size) {
    if (name == nullptr || size == 0) return 0;
    static constexpr const char* kNameKeys[] = {"CRDS_MODE_RETREG", "CRDS_MODE_PRO",
                                                "CRDS_MODE_SIMPLE"};
    // GetUserMode() returns only 0, 1 or 2, so the index always stays inside the three keys: 0 is
    // RETREG, 1 PRO and 2 SIMPLE.
    const std::string text = LoadXmlResString("regcore", kNameKeys[GetUserMode()]);
    platform::text::copyBounded(name, size, text, platform::text::Overflow::Truncate);
    return 1;
}

// --- Number formats ------------------------------------------------------------------

void CUserNo::ConvBranchNoToString(int number, char* out) {
    // The overloads without a size assume the caller's buffer holds kNumberBufferSize (12)
    // characters.
    formatThreeDigits(number, out, kNumberBufferSize);
}
void CUserNo::ConvStoreNoToString(int number, char* out) {
    formatThreeDigits(number, out, kNumberBufferSize);
}
void CUserNo::ConvRegisterNoToString(int number, char* out) {
    formatThreeDigits(number, out, kNumberBufferSize);
}
void CUserNo::ConvModelNoToString(int number, char* out) {
    formatThreeDigits(number, out, kNumberBufferSize);
}
void CUserNo::ConvRegScanNoToString(int number, char* out) {
    // Register scan numbers use plain %d with no zero padding: 7 gives "7", not "007".
    formatNumber(false, number, out, kNumberBufferSize);
}

void CUserNo::ConvBranchNoToString(int number, char* out, std::size_t size) {
    formatThreeDigits(number, out, size);
}
void CUserNo::ConvStoreNoToString(int number, char* out, std::size_t size) {
    formatThreeDigits(number, out, size);
}
void CUserNo::ConvRegisterNoToString(int number, char* out, std::size_t size) {
    formatThreeDigits(number, out, size);
}
void CUserNo::ConvModelNoToString(int number, char* out, std::size_t size) {
    formatThreeDigits(number, out, size);
}
void CUserNo::ConvRegScanNoToString(int number, char* out, std::size_t size) {
    formatNumber(false, number, out, size);
}

int CUserNo::ConvBranchNoToInt(const char* text) {
    // Every text-to-number conversion parses the same way through atoiLike, and none of them
    // checks the 0..999 range.
    return regcore::atoiLike(text);
}
int CUserNo::ConvStoreNoToInt(const char* text) {
    return regcore::atoiLike(text);
}
int CUserNo::ConvRegisterNoToInt(const char* text) {
    return regcore::atoiLike(text);
}
int CUserNo::ConvModelNoToInt(const char* text) {
    return regcore::atoiLike(text);
}
int CUserNo::ConvRegScanNoToInt(const char* text) {
    return regcore::atoiLike(text);
}
