/*
 * Copies one program file of a store out to a CSV file. The constructors fix the file number, the
 * kind and the store, and load the store and model records. ExportExecute then asks for whatever
 * is still open (the file number, the target path) and copies the program file byte for byte. On
 * success it remembers the target's folder for the next export dialog and keeps the path in
 * written_. A cancel or a failure returns 0; success returns 1.
 */
#include "pgmcsv/CPgmcsvExport.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "PgmcsvStore.h"

#include "pgmtext/PgmtextImportFaults.h"

#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"

#include "platform/files.h"

#include <cstring>

CPgmcsvExport::CPgmcsvExport(int fileNo, int kind) : fileNo_(fileNo), kind_(kind) {
    // This also loads store_ and model_. model_.ModelName is the key under which the export folder
    // is remembered.
    SetStoreNo(pgmcsv::activeStore());
}

CPgmcsvExport::CPgmcsvExport(int fileNo, const char* path, int kind) : CPgmcsvExport(fileNo, kind) {
    if (path != nullptr) {
        std::strncpy(source_, path, kPathSize - 1);
        source_[kPathSize - 1] = '\0';
    }
}

void CPgmcsvExport::SetStoreNo(int storeNo) {
    storeNo_ = storeNo;
    pgmcsv::loadStore(storeNo_, kind_, &store_, &model_);
}

std::string CPgmcsvExport::ProposedName(int fileNo) const {
    char name[kPathSize] = {};
    pgmcsv::programFiles(storeNo_, kind_)->CreatePgmFileName(fileNo, name, 0);
    return std::string(name) + ".CSV";
}

std::string CPgmcsvExport::InitialFolder() const {
    char folder[CTL40iniRegKivFILE_EXPORT::kFolderSize] = {};
    CTL40iniRegKivFILE_EXPORT(model_.ModelName, storeNo_, kind_).GetExportPath(folder);
    return pgmcsv::startFolder(folder);
}

int CPgmcsvExport::ExportExecute() {
    CPgmcsvUi& ui = CPgmcsvUi::Current();
    if (fileNo_ == -1) {
        int chosen = -1;
        if (ui.SelectProgramFile(CPgmcsvUi::kExport, storeNo_, kind_, &chosen) != 1) return 0;
        fileNo_ = chosen;
    }
    // source_ is rebuilt here from the file number, which replaces any path the constructor copied
    // in.
    pgmcsv::programFiles(storeNo_, kind_)->CreateMainteFullPath(fileNo_, source_);

    std::string target = target_;
    // A preset target_ skips the save dialog. A cancelled dialog returns 0 without showing a
    // message.
    if (target.empty() && ui.SaveFileName(InitialFolder(), ProposedName(fileNo_), &target) != 1) {
        return 0;
    }
    // A failed copy is reported and the remembered folder stays as it was.
    // Only a regular file is replaced: a device or a pipe chosen as the
    // target would be swapped for a plain file.
    if (PgmtextImportFault(PgmImportStep::ExportWrite) || !platform::files::exists(source_) ||
        !platform::files::mayReplace(target) ||
        !platform::files::copyFile(source_, target, false)) {
        ui.Message(CPgmcsvUi::LoadText("CRDS_ERR_EXPORT"),
                   CPgmcsvUi::LoadText("CRDS_TITLEMSG_DATAWRITE"));
        return 0;
    }
    CTL40iniRegKivFILE_EXPORT(model_.ModelName, storeNo_, kind_)
        .SetExportPath(pgmcsv::folderOf(target).c_str());
    written_ = target;
    return 1;
}
