#pragma once

// The fields of one program file ("FILE%04d" sections of the model INI).

#include "tl40ini/CTL40iniRegKivBase.h"
#include "tl40ini/FIELD_INFO.h"

class TL40INI_API CTL40iniRegKivFILExxxx : public CTL40iniRegKivBase {
public:
    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    // Number of valid fields of the file; 0 when the file is not described.
    [[nodiscard]] int GetPGMFieldCnt(int fileNo) const;

    // Fills at most `size` entries of `fields` in column order and returns how
    // many were filled (0 for a null array or a size below 1). `forEditor` 1
    // (the editor) lets "FIELD_TITLES" replace the captions; 0 gives the
    // file's own captions.
    int GetPGMFileField(int fileNo, FIELD_INFO* fields, int size, int forEditor) const;

    // Brings the bit fields' masks to their width (docs/model-ini.md). Never
    // fails; a null array or a count below 1 does nothing.
    void ChgBitInfoAttribute(int fileNo, FIELD_INFO* fields, int count) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivFILExxxx, CTL40iniFILExxxx, CTL40iniKivFILExxxx)
