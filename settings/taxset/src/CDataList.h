#pragma once

// The value lists of the tax table dialog: 15 lists, of which the dialog
// uses list 0 (tax type: 3 inclusive, 2 exclusive), list 1 (fraction: 50
// round off, 0 omit, 90 round up) and list 12 (item 25's values). The
// definition's value lists replace them when the items are read.

#include "uibase/CDataListBase.h"

class CDataList : public CDataListBase {
public:
    static constexpr int kTaxType = 0;
    static constexpr int kFraction = 1;
    static constexpr int kItem25 = 12;
    static constexpr int kListCount = 15;

    CDataList();
};
