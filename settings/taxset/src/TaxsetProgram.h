#pragma once

// taxset's row of the settings programs: section "TAXSET", window class
// "TAXSETClass", launch code "T" as option 0 or 1, the tax table dialog.

#include "shell/SettingsProgram.h"

[[nodiscard]] SettingsProgram TaxsetProgram();
