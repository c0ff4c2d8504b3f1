/*
 * Keeps the process-wide font size in tenths of a point and builds and measures the fixed-pitch
 * editor font from it.
 */
#include "EditorFont.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace pgmedit::ui {

namespace {
int g_fontSize = kNormalFontSize;
}

int fontSize() {
    return g_fontSize;
}

void setFontSize(int tenthsOfPoint) {
    g_fontSize = tenthsOfPoint;
}

QFont editorFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Tenths of a point to points: 120 gives 12.0, 240 gives 24.0.
    font.setPointSizeF(g_fontSize / 10.0);
    return font;
}

FontMetrics measure(const QFont& font) {
    const QFontMetrics fm(font);
    // Both metrics are kept at least 1, matching FontMetrics' defaults.
    return {std::max(1, fm.horizontalAdvance(QLatin1Char('X'))),
            std::max(1, fm.height() + fm.leading())};
}

}  // namespace pgmedit::ui
