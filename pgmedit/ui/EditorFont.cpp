#include "EditorFont.h"

#include "uibase/ui/WindowFunctions.h"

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
    // The face is the suite's fixed-pitch font; it does not change while the
    // editor runs, and windows build their font on every paint.
    static const QString face = GetFixPitchFontName();
    QFont font(face);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(g_fontSize / 10.0);
    return font;
}

FontMetrics measure(const QFont& font) {
    const QFontMetrics fm(font);
    return {std::max(1, fm.horizontalAdvance(QLatin1Char('X'))),
            std::max(1, fm.height() + fm.leading())};
}

}  // namespace pgmedit::ui
