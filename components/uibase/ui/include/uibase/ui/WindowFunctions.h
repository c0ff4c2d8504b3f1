#pragma once

// Helpers the dialogs share for fonts, edit sizes and the foreground.

#include "uibase/ui/uibase_ui_export.h"

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// The face of a fixed-pitch font for number edits: "FIXEDFONT" of the system
// INI when that font is installed, else the system's fixed font.
[[nodiscard]] UIBASE_UI_API QString GetFixPitchFontName();

// The cell of one character in `edit`'s font: the widest digit's advance by
// the font's line height, at the origin. Empty for null.
[[nodiscard]] UIBASE_UI_API QRect GetEditOneCharRect(const QWidget* edit);

// Sizes `edit` so that `chars` characters of its font fit on `lines` lines
// (1 for a one-line edit), frame and margins included; its position stays.
// 1, or 0 for null or counts below 1.
UIBASE_UI_API int SetEditSize(QLineEdit* edit, int chars, int lines = 1);

// Brings `window` to the front and activates it (restoring it when it is
// minimised). 1, or 0 for null.
UIBASE_UI_API int SetForegroundWindowEx(QWidget* window);
