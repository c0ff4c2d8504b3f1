#include "pgmcsv/CTextFileWriter.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "pgmtext/PgmtextImportFaults.h"

#include <fstream>

int CTextFileWriter::WriteTo(const char* path) {
    // The file is a scratch file of this process, read back at once and
    // deleted afterwards: it needs no flush to disk.
    bool written = false;
    if (path != nullptr && !PgmtextImportFault(PgmImportStep::ConvertWrite)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(data_.data(), static_cast<std::streamsize>(data_.size()));
        out.close();
        written = !out.fail();
    }
    if (!written) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN");
        return 0;
    }
    return 1;
}
