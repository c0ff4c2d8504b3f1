/*
 * Reads the table STORE row by row, numbered from 1, and builds a record for each row whose store
 * number is at least 1. It keeps the stores whose register or KIV model number matches. Rows with
 * a missing, non-numeric or lower store number are skipped, and the scan goes on past them.
 */
#include "tl40brc/CTL40edbStoreList.h"

#include "EdbTable.h"

#include "platform/text.h"

std::vector<STORE_EDB> CTL40edbStoreList::StoresWithModel(int modelNo, int kind) {
    std::vector<STORE_EDB> stores;
    const tl40brc::EdbTable table("STORE");
    for (int row = 1; row <= table.rows(); ++row) {
        STORE_EDB store{};
        const auto number = table.number("StoreNo", row);
        if (!number || *number < 1) continue;
        store.StoreNo = *number;
        platform::text::copyBounded(store.StoreName, sizeof store.StoreName,
                                    table.value("StoreName", row),
                                    platform::text::Overflow::Truncate);
        store.RegModelNo = table.number("RegModelNo", row).value_or(0);
        store.KivModelNo = table.number("KivModelNo", row).value_or(0);
        // Any kind other than 1 selects the register model.
        const int model = kind == 1 ? store.KivModelNo : store.RegModelNo;
        // A modelNo of 0 keeps every store; an empty model field reads as 0, so that store matches
        // no other number.
        if (modelNo == 0 || model == modelNo) stores.push_back(store);
    }
    return stores;
}
