#include "pgmcsv/CTextFileWriter.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "pgmtext/PgmtextImportFaults.h"

#include "platform/files.h"

int CTextFileWriter::WriteTo(const char* path) {
    if (path == nullptr || PgmtextImportFault(PgmImportStep::ConvertWrite) ||
        !platform::files::writeAtomically(path, data_)) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN");
        return 0;
    }
    return 1;
}
