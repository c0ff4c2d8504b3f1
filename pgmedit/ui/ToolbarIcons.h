#pragma once

// The toolbar's icons, drawn by the editor itself so that no image files
// need to ship: cut, copy, paste, paste rectangle, find again, zoom.

#include <QIcon>

namespace pgmedit::ui {

enum class ToolIcon { Cut, Copy, Paste, PasteRectangle, FindAgain, Zoom };

[[nodiscard]] QIcon toolIcon(ToolIcon which);

}  // namespace pgmedit::ui
