/*
 * Imports a CSV file into one program file of a store. ImportExecute settles the file number and
 * the source path. It converts the CSV into a scratch file with a CPgmcsvConverter, which is given
 * the destination's record-number width and field layout. CPgmtextImport then merges the scratch
 * file into the destination, with a backup taken first. An optional archive packs the result. The
 * backup is dropped on success and put back on failure. Each error is shown through CPgmcsvUi and
 * kept in message_, and the call returns 1 only when the whole chain succeeds.
 */
#include "pgmcsv/CPgmcsvImport.h"

#include "pgmcsv/CPgmcsvArchiveBase.h"
#include "pgmcsv/CPgmcsvConverter.h"
#include "pgmcsv/CPgmcsvUi.h"

#include "PgmcsvStore.h"
#include "PgmcsvTempFile.h"

#include "pgmtext/CPgmtextImport.h"
#include "pgmtext/CPgmtextPgmFileRW.h"
#include "pgmtext/PgmtextImportFaults.h"

#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include <cstring>
#include <vector>

CPgmcsvImport::CPgmcsvImport(int fileNo, int kind)
    : CPgmcsvImport(fileNo, pgmcsv::activeStore(), nullptr, kind) {}

CPgmcsvImport::CPgmcsvImport(int fileNo, int storeNo, const char* path, int kind)
    : fileNo_(fileNo), storeNo_(storeNo), kind_(kind) {
    STORE_EDB store{};
    pgmcsv::loadStore(storeNo_, kind_, &store, &model_);
    // modelNo_ comes from the model column of this kind: KIV when kind_ is 1, register otherwise.
    modelNo_ = kind_ == 1 ? store.KivModelNo : store.RegModelNo;
    if (path != nullptr) {
        std::strncpy(destination_, path, kPathSize - 1);
        destination_[kPathSize - 1] = '\0';
    } else if (fileNo_ != -1) {
        pgmcsv::programFiles(storeNo_, kind_)->CreateMainteFullPath(fileNo_, destination_);
    }
}

void CPgmcsvImport::Report(const std::string& text) {
    message_ = text;
    CPgmcsvUi::Current().Message(text, CPgmcsvUi::LoadText("CRDS_TITLEMSG_DATAREAD"));
}

// Returns 1 with the path in out, 0 when the open dialog is cancelled, and -1 when the path does
// not fit kPathSize. The folder is remembered only when the dialog was used, never for
// presetSource_.
int CPgmcsvImport::SelectSourceFile(char* out) {
    const CTL40iniRegKivFILE_IMPORT import(model_.ModelName, storeNo_, kind_);
    std::string chosen = presetSource_;
    if (chosen.empty()) {
        char folder[CTL40iniRegKivFILE_IMPORT::kFolderSize] = {};
        import.GetImportPath(folder);
        if (CPgmcsvUi::Current().OpenFileName(pgmcsv::startFolder(folder), &chosen) != 1) return 0;
        import.SetImportPath(pgmcsv::folderOf(chosen).c_str());
    }
    // A path too long for the buffer would name another file once cut.
    if (chosen.size() >= kPathSize) return -1;
    std::strncpy(out, chosen.c_str(), kPathSize - 1);
    out[kPathSize - 1] = '\0';
    return 1;
}

void CPgmcsvImport::PrepareConverter(CPgmcsvConverter& converter) const {
    CPgmcsvConverter::Definitions defs;
    CPgmtextPgmFileRW destination(destination_);
    if (destination.ReadPgmFile() != 1) return;  // no destination: nothing to repair by
    defs.numberWidth = destination.GetRecordNumberWidth();
    const CTL40iniRegKivFILExxxx files(model_.ModelName, storeNo_, kind_);
    // If there are no fields, or the destination could not be read above, SetDefinitions is never
    // called and the converter keeps its own definitions.
    const int count = files.GetPGMFieldCnt(fileNo_);
    if (count < 1) return;
    std::vector<FIELD_INFO> fields(static_cast<std::size_t>(count));
    // filled may be less than count, and only the filled entries are used. base holds their
    // positions: base fields at entries 0 and 2 give base {0, 2}.
    const int filled = files.GetPGMFileField(fileNo_, fields.data(), count, 0);
    const CTL40iniRegKivFILE_IMPORT import(model_.ModelName, storeNo_, kind_);
    for (int i = 0; i < filled; ++i) {
        const FIELD_INFO& f = fields[static_cast<std::size_t>(i)];
        if (import.IsBaseField(f.FieldId) == 1) defs.base.push_back(i);
        defs.fields.push_back({f.Width, f.Type, f.Name});
    }
    converter.SetDefinitions(std::move(defs));
}

int CPgmcsvImport::ConvertCsvFile(const std::string& source, const std::string& target) {
    CPgmcsvConverter converter;
    PrepareConverter(converter);
    if (converter.Convert(source.c_str(), target.c_str()) == 1) return 1;
    std::string text = converter.GetErrorText();
    if (text.empty()) text = CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR");
    Report(text);
    return 0;
}

int CPgmcsvImport::Pack() {
    // The scratch file is removed when Pack returns, whatever the outcome.
    pgmcsv::PgmcsvTempFile scratch("PCA");
    if (!scratch.valid() || PgmtextImportFault(PgmImportStep::ArchiveWrite)) return 0;
    // The base hook throws; whatever a hook throws is a failed pack, and the
    // import still puts the old copy back.
    try {
        return archive_->PackBinFile(scratch.path().c_str(), "", fileNo_) != 0 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int CPgmcsvImport::ImportExecute() {
    message_.clear();
    CPgmcsvUi& ui = CPgmcsvUi::Current();
    if (fileNo_ == -1) {
        int chosen = -1;
        if (ui.SelectProgramFile(CPgmcsvUi::kImport, storeNo_, kind_, &chosen) != 1) return 0;
        fileNo_ = chosen;
    }
    auto files = pgmcsv::programFiles(storeNo_, kind_);
    // Cleared first so that no tail of an earlier, longer path survives the rebuild.
    std::memset(destination_, 0, sizeof destination_);
    files->CreateMainteFullPath(fileNo_, destination_);
    STORE_EDB store{};
    pgmcsv::loadStore(storeNo_, kind_, &store, &model_);

    char source[kPathSize] = {};
    const int selected = SelectSourceFile(source);
    if (selected == 0) return 0;
    if (selected != 1) {
        Report(CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN"));
        return 0;
    }
    dataFile_ = CTL40iniRegKivFILEINF(model_.ModelName, storeNo_, kind_).IsDataFile(fileNo_);

    // A failed conversion ends the import: the raw CSV file is never a source.
    pgmcsv::PgmcsvTempFile converted("PCI");
    if (!converted.valid()) {
        Report(CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN"));
        return 0;
    }
    // converted must outlive engine below, which reads from its path. ConvertCsvFile has already
    // reported any failure.
    if (ConvertCsvFile(source, converted.path()) != 1) return 0;

    CPgmtextImport engine(fileNo_, dataFile_, storeNo_, model_.ModelName, converted.path().c_str(),
                          destination_, kind_);
    engine.SetRange(range_);
    // The backup is made before anything is written, so ImportRecoverBkup below can restore the
    // old file.
    if (engine.ImportCreateBkup() != 1) {
        Report(CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR"));
        return 0;
    }
    if (engine.ImportExecute() == 1) {
        int packed = 1;
        // Without an archive the import counts as packed. A failed pack falls through to the
        // recovery at the end.
        if (archive_ != nullptr) packed = Pack();
        if (packed == 1) {
            engine.ImportDeleteBkup();
            return 1;
        }
    } else if (engine.GetDetailResult() == CPgmtextImport::kDetailCancelled) {
        engine.ImportDeleteBkup();
        return 0;
    } else if (engine.GetDetailResult() == CPgmtextImport::kDetailInUse) {
        // Nothing was written; the file belongs to the editor.
        engine.ImportDeleteBkup();
        Report(CPgmcsvUi::LoadText("CRDS_ERR_FILEINUSE"));
        return 0;
    }
    // This is reached on any other engine failure and on a failed pack. The old copy is restored
    // and the read error is reported.
    engine.ImportRecoverBkup();
    Report(CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR"));
    return 0;
}
