#pragma once

// Looks up stores in the table "STORE" of the database folder.

#include "tl40brc/edb_records.h"
#include "tl40brc/tl40brc_export.h"

class TL40BRC_API CTL40edbStore {
public:
    CTL40edbStore() = default;

    // Fills `store` from the first row whose "StoreNo" is `storeNo` and
    // returns 1. Returns 0 and leaves `store` zeroed (number 0, empty name,
    // model numbers 0) when the store number is below 1, the table cannot be
    // read or has no such row; 0 without touching anything for a null
    // record. A model number field that is empty or not a number reads as 0.
    int GetStoreFromStoreNo(int storeNo, STORE_EDB* store) const;
};
