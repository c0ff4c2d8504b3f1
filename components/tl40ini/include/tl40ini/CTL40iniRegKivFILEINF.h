#pragma once

// Which program files are data files (".DAT" instead of ".TXT").

#include "tl40ini/CTL40iniRegKivBase.h"

class TL40INI_API CTL40iniRegKivFILEINF : public CTL40iniRegKivBase {
public:
    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    // 1 when `fileNo` is listed in "FILE_INF"/"DATAFILES", else 0.
    [[nodiscard]] int IsDataFile(int fileNo) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivFILEINF, CTL40iniFILEINF, CTL40iniKivFILEINF)
