/*
 * Stamps a store's programming with the current local time. The constructor loads the store's
 * handles and sets the clock to localNow. UpdateMenuDateTime takes the time once, packs it with
 * MakeStamp and writes the same six bytes to each side asked for.
 */
#include "pgmtext/CCmnUpdateInfo.h"

#include <ctime>

namespace {

unsigned char bcd(int value) {
    // Brings any value into 0 to 99, negatives included, before packing: 2024 gives 24, then 0x24;
    // -3 gives 97, then 0x97.
    value = ((value % 100) + 100) % 100;
    return static_cast<unsigned char>(((value / 10) << 4) | (value % 10));
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

CCmnUpdateInfo::CCmnUpdateInfo(int storeNo) : clock_(localNow) {
    Initialize(storeNo);
}

void CCmnUpdateInfo::MakeStamp(const std::tm& time, unsigned char (&stamp)[kStampSize]) {
    stamp[0] = bcd(time.tm_sec);
    stamp[1] = bcd(time.tm_min);
    stamp[2] = bcd(time.tm_hour);
    stamp[3] = bcd(time.tm_mday);
    // tm_mon counts from 0, so January is stamped 0x01.
    stamp[4] = bcd(time.tm_mon + 1);
    stamp[5] = bcd(time.tm_year + 1900);
}

int CCmnUpdateInfo::WriteStamp(CPgmHandle& handle, const unsigned char (&stamp)[kStampSize]) {
    tagPGMITEMFINDDATA find{};
    // A missing item gives 0 without writing; the record found is passed on to SetPGMItem.
    if (handle.GetPGMItemFindData(&find, kStampProgram, kStampItem, 1) != 1) return 0;
    return handle.SetPGMItem(&find, find.RecordArg, stamp, kStampSize);
}

int CCmnUpdateInfo::UpdateMenuDateTime(int reg, int kiv) {
    if ((HasKiv() == 0 && HasRegister() == 0) || (reg == 0 && kiv == 0)) return 1;
    unsigned char stamp[kStampSize];
    // An empty clock set through SetClock falls back to localNow.
    MakeStamp(clock_ ? clock_() : localNow(), stamp);
    int result = 1;
    if (HasKiv() != 0 && kiv == 1) {
        result = WriteStamp(GetKivPgmHandle(), stamp);
        if (result != 1) return 0;
    }
    // When the register is not written, the result stays 1, or the successful KIV result.
    if (HasRegister() != 0 && reg == 1) result = WriteStamp(GetRegPgmHandle(), stamp);
    return result;
}
