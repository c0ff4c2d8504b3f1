#include "pgmcsv/CTextFileWriter.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "pgmtext/PgmtextImportFaults.h"

#include "platform/files.h"

int CTextFileWriter::WriteTo(const char* path) {
    // The file is a scratch file of this process, read back at once and
    // deleted afterwards: it needs no flush to disk.
    bool written = false;
    if (path != nullptr && !PgmtextImportFault(PgmImportStep::ConvertWrite)) {
        platform::files::AtomicFile out(path, platform::files::Durability::Unsynced);
        written = out.write(data_) && out.commit();
    }
    if (!written) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN");
        return 0;
    }
    return 1;
}
