#pragma once

// Program items as the model INI describes them (docs/model-ini.md,
// docs/program-items.md): "I%03d" and "I%03dL" of section "FILE%04d" over
// the fields "F%03d".

#include "uibase/pgmitem_records.h"

#include <optional>
#include <string>
#include <vector>

namespace uibase::itemdef {

// Fills `find` for item `item` of program `program`; false (find untouched)
// when the INI does not describe a valid item there.
bool findItem(const std::string& ini, int program, int item, tagPGMITEMFINDDATA& find);

// The item's value list; nothing when the item has none or the list holds
// something that is not a 32-bit decimal number.
[[nodiscard]] std::optional<std::vector<int32_t>> valueList(const std::string& ini, int program,
                                                            int item);

// 1 when the program file is a data file (".DAT"), listed in
// "FILE_INF"/"DATAFILES".
[[nodiscard]] bool isDataFile(const std::string& ini, int program);

// Splits a comma list of decimal 32-bit numbers; nothing when an element is
// not one. An empty text is an empty list.
[[nodiscard]] std::optional<std::vector<int64_t>> parseNumbers(const std::string& text);

}  // namespace uibase::itemdef
