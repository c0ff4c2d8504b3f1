/*
 * Maps the editor's message ids to fixed English texts through a small table searched in order.
 */
#include "pgmedit/EditorStrings.h"

#include <array>
#include <utility>

namespace pgmedit {

namespace {

// The array size has to match the number of entries listed.
constexpr std::array<std::pair<int, const char*>, 14> kTable = {{
    {kIdsAppTitle, "Auto PGM editor"},
    {kIdsNoEditField, "Not found edit field."},
    {kIdsFileWriteError, "File Write Error !!"},
    {kIdsNoMemory, "Memory cannot be allocated."},
    {kIdsNoRecord, "Record cannot be found."},
    {kIdsCannotEditField, "Cannot edit this field"},
    {kIdsNoBitDefinition, "BIT field definition cannot be found"},
    {kIdsNoIniFile, "Could not found INI file."},
    {kIdsMachineType, "Machine type"},
    {kIdsFileName, "File name"},
    {kIdsStoreName, "Store name"},
    {kIdsNoActiveFrame, "Can't find Active frame!!"},
    {kIdsNoViewForDocument, "Can't find View for Document"},
    {kIdsDocumentOpenError, "ERROR::Document Open Error !!"},
}};

}  // namespace

// The first matching entry wins. An unknown id gives an empty string rather than a null pointer,
// so the result can always be printed.
const char* EditorString(int id) {
    for (const auto& [key, text] : kTable)
        if (key == id) return text;
    return "";
}

}  // namespace pgmedit
