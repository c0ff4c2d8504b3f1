#pragma once

// The checks every item call makes before it touches a file.

#include "uibase/pgmitem_records.h"

namespace uibase::itemfile {

// Largest program file the item calls read.
inline constexpr std::size_t kMaxFileBytes = 256u << 20;

// The find data holds a usable item (as GetPGMItemFindData fills it).
[[nodiscard]] bool usable(const tagPGMITEMFINDDATA& find);

// `record` is one of the item's records.
[[nodiscard]] bool holdsRecord(const tagPGMITEMFINDDATA& find, int record);

// All words zero: an item the definition does not have.
[[nodiscard]] bool empty(const tagPGMITEMFINDDATA& find);

}  // namespace uibase::itemfile
