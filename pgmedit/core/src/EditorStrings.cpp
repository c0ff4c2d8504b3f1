#include "pgmedit/EditorStrings.h"

namespace pgmedit {

const char* EditorString(int id) {
    switch (id) {
        case kIdsAppTitle:
            return "Auto PGM editor";
        case kIdsNoEditField:
            return "Not found edit field.";
        case kIdsFileWriteError:
            return "File Write Error !!";
        case kIdsNoMemory:
            return "Memory cannot be allocated.";
        case kIdsNoRecord:
            return "Record cannot be found.";
        case kIdsNoBitDefinition:
            return "BIT field definition cannot be found";
        case kIdsNoIniFile:
            return "Could not found INI file.";
        case kIdsNoActiveFrame:
            return "Can't find Active frame!!";
        case kIdsNoViewForDocument:
            return "Can't find View for Document";
        case kIdsDocumentOpenError:
            return "ERROR::Document Open Error !!";
        default:
            return "";
    }
}

}  // namespace pgmedit
