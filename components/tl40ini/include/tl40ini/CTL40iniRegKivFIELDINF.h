#pragma once

// Questions about one field id, model-wide (ids are unique within a model).

#include "tl40ini/CTL40iniRegKivBase.h"

class TL40INI_API CTL40iniRegKivFIELDINF : public CTL40iniRegKivBase {
public:
    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    // 1 when the id is listed in "FILE_INF"/"BARCODEFIELDS", else 0.
    [[nodiscard]] int IsBarCodeField(int fieldId) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivFIELDINF, CTL40iniFIELDINF, CTL40iniKivFIELDINF)
