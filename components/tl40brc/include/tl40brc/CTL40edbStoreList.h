#pragma once

// All stores of the table "STORE", in table order.

#include "tl40brc/edb_records.h"
#include "tl40brc/tl40brc_export.h"

#include <vector>

class TL40BRC_API CTL40edbStoreList {
public:
    // The stores whose model of `kind` (1 KIV, 0 register) is `modelNo`;
    // every store for `modelNo` 0. Empty when the table cannot be read.
    [[nodiscard]] static std::vector<STORE_EDB> StoresWithModel(int modelNo, int kind);
};
