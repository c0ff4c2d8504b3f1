#pragma once

// The one place where the shared controls and dialogs beep at a refused
// keystroke or value. It counts, so that a test can see that a refusal was
// signalled without hearing it.

#include "uibase/ui/uibase_ui_export.h"

namespace uibase::ui {

// Beeps (QApplication::beep) and counts the beep.
UIBASE_UI_API void Beep();

// Beeps since the program started.
[[nodiscard]] UIBASE_UI_API int BeepCount();

}  // namespace uibase::ui
