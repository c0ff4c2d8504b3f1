/*
 * Keeps numbered lists of 32-bit values. The constructor fills them from built-in tables, and
 * GetPGMItemValueData replaces one list with the values the definition INI gives for a program
 * item. The getters answer by list and index, with 0 or -1 for anything out of range.
 */
#include "uibase/CDataListBase.h"

#include "uibase/CPgmHandle.h"

#include "PgmItemDefinition.h"

#include <algorithm>

CDataListBase::CDataListBase(int listCount, const tagINITDATA* initData, int initCount) {
    lists_.resize(static_cast<std::size_t>(std::max(listCount, 0)));
    if (initData == nullptr) return;
    // Only the first min(initCount, listCount) tables are used; e.g. listCount 3 and initCount 5
    // reads initData[0..2], and a negative count reads none.
    const int n = std::min(std::max(initCount, 0), listCount);
    for (int i = 0; i < n; ++i) {
        // A table with null values or a count of 0 or less leaves its list empty.
        if (initData[i].Values != nullptr && initData[i].Count > 0)
            lists_[static_cast<std::size_t>(i)].assign(initData[i].Values,
                                                       initData[i].Values + initData[i].Count);
    }
}

int CDataListBase::GetPGMItemValueData(int list, int program, int item) {
    if (handle_ == nullptr || list < 0 || list >= GetListCount()) return 0;
    // When no value list is given, the list keeps its previous values.
    auto values = uibase::itemdef::valueList(handle_->GetIniFilePath(), program, item);
    if (!values) return 0;
    lists_[static_cast<std::size_t>(list)] = std::move(*values);
    return 1;
}

int32_t CDataListBase::GetData(int list, int index) const {
    if (list < 0 || list >= GetListCount()) return 0;
    const auto& values = lists_[static_cast<std::size_t>(list)];
    // An index outside the list also gives 0, so a stored 0 and a miss look alike to the caller.
    if (index < 0 || index >= static_cast<int>(values.size())) return 0;
    return values[static_cast<std::size_t>(index)];
}

int CDataListBase::GetDataItemIndex(int list, int32_t value) const {
    if (list < 0 || list >= GetListCount()) return -1;
    const auto& values = lists_[static_cast<std::size_t>(list)];
    auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

int CDataListBase::GetDataCount(int list) const {
    if (list < 0 || list >= GetListCount()) return 0;
    return static_cast<int>(lists_[static_cast<std::size_t>(list)].size());
}
