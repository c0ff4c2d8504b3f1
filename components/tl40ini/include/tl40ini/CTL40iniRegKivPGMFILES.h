#pragma once

// The model's program files and their titles ("PGMFILES", in key order).

#include "tl40ini/CTL40iniRegKivBase.h"

class TL40INI_API CTL40iniRegKivPGMFILES : public CTL40iniRegKivBase {
public:
    static constexpr int kTitleSize = 257;  // 256 characters + terminator

    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    // Number of program files listed.
    [[nodiscard]] int GetValueCount() const;
    // The index-th file number (from 0) and, when `title` is not null, its
    // title (kTitleSize buffer, cut on a character boundary). 0 and outputs
    // untouched for an index outside the list.
    int GetValueFromIndex(int index, int* fileNo, char* title) const;
    // The title of `fileNo` (kTitleSize buffer); 1 when the file is listed,
    // else 0 and an empty title.
    int GetValueFromFileNo(int fileNo, char* title) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivPGMFILES, CTL40iniPGMFILES, CTL40iniKivPGMFILES)
