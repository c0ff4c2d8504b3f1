#pragma once

// The files offered for CSV import, the base fields, and the remembered
// import folder ("FILE_IMPORT").

#include "tl40ini/CTL40iniRegKivBase.h"

class TL40INI_API CTL40iniRegKivFILE_IMPORT : public CTL40iniRegKivBase {
public:
    static constexpr int kFolderSize = 261;

    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    // 1 when the id is listed in "BASEFIELDS".
    [[nodiscard]] int IsBaseField(int fieldId) const;
    [[nodiscard]] int GetFileValueCount() const;
    // 1 and the index-th file number; 0 (output untouched) outside the list.
    int GetFileValueFromIndex(int index, int* fileNo) const;
    // The last import folder (kFolderSize buffer), empty when none; 1 when
    // one is stored.
    int GetImportPath(char* folder) const;
    // Remembers `folder` in the model INI this object reads; 1 on success.
    int SetImportPath(const char* folder) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivFILE_IMPORT, CTL40iniFILE_IMPORT, CTL40iniKivFILE_IMPORT)
