#include "tl40brc/CTL40edbStore.h"

#include "EdbTable.h"

#include "platform/text.h"

int CTL40edbStore::GetStoreFromStoreNo(int storeNo, STORE_EDB* store) const {
    if (store == nullptr) return 0;
    *store = STORE_EDB{};
    if (storeNo < 1) return 0;

    const tl40brc::EdbTable table("STORE");
    const int row = table.findRow("StoreNo", storeNo);
    if (row == 0) return 0;

    store->StoreNo = storeNo;
    // Cut on a character boundary of the system code page, never in a
    // double-byte character.
    platform::text::copyBounded(store->StoreName, sizeof store->StoreName,
                                table.value("StoreName", row), platform::text::Overflow::Truncate);
    store->RegModelNo = table.number("RegModelNo", row).value_or(0);
    store->KivModelNo = table.number("KivModelNo", row).value_or(0);
    return 1;
}
