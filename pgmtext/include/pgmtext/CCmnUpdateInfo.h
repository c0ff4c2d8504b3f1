#pragma once

// Writes the update stamp of a store's programming: program 36, item 1 of
// each kind, 6 bytes of packed BCD (tens in the high nibble) of the local
// time: second, minute, hour, day, month, year within the century.

#include "pgmtext/CCmnMainteBase.h"

#include <ctime>
#include <functional>

class PGMTEXT_API CCmnUpdateInfo : public CCmnMainteBase {
public:
    static constexpr int kStampProgram = 36;
    static constexpr int kStampItem = 1;
    static constexpr int kStampSize = 6;

    // The local time now (tests replace it).
    using Clock = std::function<std::tm()>;

    explicit CCmnUpdateInfo(int storeNo);

    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Writes the stamp of the register (`reg` 1) and of the KIV side (`kiv`
    // 1), where the store has them. 1 when nothing was to be written or
    // every write succeeded; 0 when an item is missing or a write fails (a
    // failing KIV write stops before the register's).
    int UpdateMenuDateTime(int reg, int kiv);

    // The stamp of `time`.
    static void MakeStamp(const std::tm& time, unsigned char (&stamp)[kStampSize]);

private:
    static int WriteStamp(CPgmHandle& handle, const unsigned char (&stamp)[kStampSize]);

    Clock clock_;
};
