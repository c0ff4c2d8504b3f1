/*
 * Answers the import-side questions: whether a field is a base field, the import file list in INI
 * order without repeats, and the remembered import folder. Reads go through the cached definition
 * of iniPath_, while SetImportPath writes the INI file itself.
 */
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"

#include "Definition.h"
#include "RememberedFolder.h"

static_assert(CTL40iniRegKivFILE_IMPORT::kFolderSize == tl40ini::kFolderSize);

int CTL40iniRegKivFILE_IMPORT::IsBaseField(int fieldId) const {
    return tl40ini::definitionFor(iniPath_)->isBaseField(fieldId) ? 1 : 0;
}

int CTL40iniRegKivFILE_IMPORT::GetFileValueCount() const {
    return static_cast<int>(tl40ini::definitionFor(iniPath_)->importFiles().size());
}

// The local shared pointer keeps `files` alive. A null output or an index outside the list returns
// 0 without writing anything.
int CTL40iniRegKivFILE_IMPORT::GetFileValueFromIndex(int index, int* fileNo) const {
    const auto definition = tl40ini::definitionFor(iniPath_);
    const auto& files = definition->importFiles();
    if (fileNo == nullptr || index < 0 || static_cast<std::size_t>(index) >= files.size()) return 0;
    *fileNo = files[static_cast<std::size_t>(index)];
    return 1;
}

int CTL40iniRegKivFILE_IMPORT::GetImportPath(char* folder) const {
    return tl40ini::getRememberedFolder(tl40ini::definitionFor(iniPath_)->importFolder(), folder);
}

int CTL40iniRegKivFILE_IMPORT::SetImportPath(const char* folder) const {
    return tl40ini::setRememberedFolder(iniPath_, "FILE_IMPORT", folder);
}
