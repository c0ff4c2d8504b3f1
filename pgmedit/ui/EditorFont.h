#pragma once

// The one fixed-pitch font every window of the editor draws with, at the
// process-wide size: 120 (12 point) or 240 (24 point, zoomed), in tenths of
// a point. Windows rebuild their font from it whenever they lay out.

#include <QFont>

namespace pgmedit::ui {

inline constexpr int kNormalFontSize = 120;
inline constexpr int kZoomedFontSize = 240;

[[nodiscard]] int fontSize();
void setFontSize(int tenthsOfPoint);

// The fixed-pitch face at the current size.
[[nodiscard]] QFont editorFont();

// Width of one character ("X") and text line height (height + leading).
struct FontMetrics {
    int charWidth = 1;
    int lineHeight = 1;
};
[[nodiscard]] FontMetrics measure(const QFont& font);

}  // namespace pgmedit::ui
