#pragma once

// The last export or import folder, remembered as "INIPATH" of "FILE_EXPORT"
// or "FILE_IMPORT" in the model INI (the store's copy).

#include <string>

namespace tl40ini {

inline constexpr int kFolderSize = 261;

// Copies the remembered folder into `out` (kFolderSize); 1 when one is
// remembered, 0 and an empty `out` when none (0 for a null `out`).
int getRememberedFolder(const std::string& folder, char* out);

// Remembers `folder` in `section` of the INI at `iniPath`. 0 (nothing
// written) for a null folder, one longer than 260 bytes or holding a line
// break, and when the INI does not exist: a store without its copy of the
// model INI gets no half-made one. An empty folder forgets the remembered one.
int setRememberedFolder(const std::string& iniPath, const char* section, const char* folder);

}  // namespace tl40ini
