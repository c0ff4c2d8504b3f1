#pragma once

// The editor's own English string table, keyed by the ids its messages and
// captions use.

namespace pgmedit {

enum EditorStringId : int {
    kIdsAppTitle = 120,
    kIdsNoEditField = 215,
    kIdsFileWriteError = 217,
    kIdsNoMemory = 219,
    kIdsNoRecord = 221,
    kIdsCannotEditField = 222,
    kIdsNoBitDefinition = 225,
    kIdsNoIniFile = 61204,
    kIdsMachineType = 61214,
    kIdsFileName = 61215,
    kIdsStoreName = 61216,
    kIdsNoActiveFrame = 61221,
    kIdsNoViewForDocument = 61222,
    kIdsDocumentOpenError = 61223,
};

// The text of `id`, or an empty text for an id the table does not hold.
[[nodiscard]] const char* EditorString(int id);

}  // namespace pgmedit
