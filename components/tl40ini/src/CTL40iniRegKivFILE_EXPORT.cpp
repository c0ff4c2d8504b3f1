/*
 * Exposes the export file list and the remembered export folder. Reads come from the cached
 * definition of iniPath_, and the folder write goes straight to that INI file.
 */
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"

#include "Definition.h"
#include "RememberedFolder.h"

static_assert(CTL40iniRegKivFILE_EXPORT::kFolderSize == tl40ini::kFolderSize);

int CTL40iniRegKivFILE_EXPORT::GetValueCount() const {
    return static_cast<int>(tl40ini::definitionFor(iniPath_)->exportFiles().size());
}

// The definition is held in a local shared pointer so that the `files` reference stays valid while
// it is read.
int CTL40iniRegKivFILE_EXPORT::GetValueFromIndex(int index, int* fileNo) const {
    const auto definition = tl40ini::definitionFor(iniPath_);
    const auto& files = definition->exportFiles();
    if (fileNo == nullptr || index < 0 || static_cast<std::size_t>(index) >= files.size()) return 0;
    *fileNo = files[static_cast<std::size_t>(index)];
    return 1;
}

int CTL40iniRegKivFILE_EXPORT::GetExportPath(char* folder) const {
    return tl40ini::getRememberedFolder(tl40ini::definitionFor(iniPath_)->exportFolder(), folder);
}

int CTL40iniRegKivFILE_EXPORT::SetExportPath(const char* folder) const {
    return tl40ini::setRememberedFolder(iniPath_, "FILE_EXPORT", folder);
}
