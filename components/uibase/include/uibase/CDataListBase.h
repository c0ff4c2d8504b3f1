#pragma once

// The value lists of a settings dialog: each list maps the index of a choice
// (a radio button, a list entry) to the number stored in the program item,
// and back. Lists start with built-in values and take the item's own value
// list from the definition INI when the dialog asks for it.

#include "uibase/pgmitem_records.h"
#include "uibase/uibase_export.h"

#include <vector>

class CPgmHandle;

class UIBASE_API CDataListBase {
public:
    // `listCount` lists; list i starts with the values of `initData[i]` for i
    // below `initCount` (a null table or a null `Values` gives an empty
    // list), the rest start empty.
    CDataListBase(int listCount, const tagINITDATA* initData, int initCount);
    virtual ~CDataListBase() = default;

    // The handle whose definition INI gives the items' value lists; it must
    // outlive the lists' use. Null unbinds.
    void SetPgmHandle(const CPgmHandle* handle) { handle_ = handle; }

    // Replaces list `list` by the value list of item `item` of `program` and
    // returns 1. 0 (the list kept) without a handle, for a list out of range,
    // an item the definition lacks, or an item without a usable value list.
    int GetPGMItemValueData(int list, int program, int item);

    // The value at `index` of `list`; 0 for a list or index out of range.
    [[nodiscard]] int32_t GetData(int list, int index) const;
    // The index of the first `value` in `list`; -1 when it is not there.
    [[nodiscard]] int GetDataItemIndex(int list, int32_t value) const;
    // Number of values of `list`; 0 out of range.
    [[nodiscard]] int GetDataCount(int list) const;
    [[nodiscard]] int GetListCount() const { return static_cast<int>(lists_.size()); }

private:
    std::vector<std::vector<int32_t>> lists_;
    const CPgmHandle* handle_ = nullptr;
};
