#pragma once

// Launch codes on a tool's command line.

#include "uibase/ui/uibase_ui_export.h"

class CEcrCommandLineInfo;

// 1 when one of the first `positions` options of `info` (options 0 ..
// positions - 1) equals `code` exactly, letter case included; 0 otherwise,
// and for a null or empty code. "taxset -T" has option 0 "T".
UIBASE_UI_API int IsRunParameter(const CEcrCommandLineInfo& info, const char* code, int positions);
