/*
 * Checks on find data before an item touches a file: usable repeats the ranges findItem enforces,
 * holdsRecord tests a record number against the item, and empty compares the struct bytewise with
 * a zero-filled one.
 */
#include "PgmItemFile.h"

#include <cstring>

namespace uibase::itemfile {

bool usable(const tagPGMITEMFINDDATA& find) {
    return find.Program >= 0 && find.Width >= 1 && find.Width <= 1024 && find.Column >= 1 &&
           find.Column <= 999 && find.Record >= 1 && find.Count >= 1 && find.Count <= 99999 &&
           find.ValueType >= kItemText && find.ValueType <= kItemBytes;
}

bool holdsRecord(const tagPGMITEMFINDDATA& find, int record) {
    if (record < find.Record) return false;
    if (find.PerRecord != 1) return record == find.Record;
    // Summed in 64 bits so it cannot overflow; Record 5, Count 3 covers 5 to 7.
    return static_cast<int64_t>(record) < static_cast<int64_t>(find.Record) + find.Count;
}

bool empty(const tagPGMITEMFINDDATA& find) {
    static const tagPGMITEMFINDDATA zero{};
    return std::memcmp(&find, &zero, sizeof zero) == 0;
}

}  // namespace uibase::itemfile
