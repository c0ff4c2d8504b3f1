#pragma once

// The files offered for CSV export and the remembered export folder
// ("FILE_EXPORT").

#include "tl40ini/CTL40iniRegKivBase.h"

class TL40INI_API CTL40iniRegKivFILE_EXPORT : public CTL40iniRegKivBase {
public:
    static constexpr int kFolderSize = 261;

    using CTL40iniRegKivBase::CTL40iniRegKivBase;

    [[nodiscard]] int GetValueCount() const;
    // 1 and the index-th file number; 0 (output untouched) outside the list.
    int GetValueFromIndex(int index, int* fileNo) const;
    // As the import folder.
    int GetExportPath(char* folder) const;
    int SetExportPath(const char* folder) const;
};

TL40INI_DECLARE_VARIANTS(CTL40iniRegKivFILE_EXPORT, CTL40iniFILE_EXPORT, CTL40iniKivFILE_EXPORT)
