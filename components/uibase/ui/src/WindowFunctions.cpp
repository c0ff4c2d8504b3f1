/*
 * Qt window helpers. One picks a fixed-pitch font family, another gives the cell of one digit in
 * an edit's font, another fixes an edit's size to a number of such cells, and the last brings a
 * window forward. SetEditSize builds on GetEditOneCharRect.
 */
#include "uibase/ui/WindowFunctions.h"

#include "regcore/CMdlInfo.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

QString GetFixPitchFontName() {
    CMdlInfo info;
    const QString configured = QString::fromStdString(info.GetDefaultFont()).trimmed();
    // The configured family is used only when it is installed; a blank or unknown name falls back
    // to the system's fixed font.
    if (!configured.isEmpty() && QFontDatabase::families().contains(configured)) return configured;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QRect GetEditOneCharRect(const QWidget* edit) {
    if (edit == nullptr) return {};
    const QFontMetrics fm(edit->font());
    int width = 0;
    // The cell takes the widest digit, so any run of `chars` digits fits whatever the font's digit
    // widths.
    for (char c = '0'; c <= '9'; ++c) width = std::max(width, fm.horizontalAdvance(QChar(c)));
    return {0, 0, width, fm.height()};
}

int SetEditSize(QLineEdit* edit, int chars, int lines) {
    if (edit == nullptr || chars < 1 || lines < 1) return 0;
    const QRect cell = GetEditOneCharRect(edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps 2 pixels of its own on either side of the text.
    const QSize text(cell.width() * chars + margins.left() + margins.right() + 4,
                     cell.height() * lines + margins.top() + margins.bottom() + 2);
    QStyleOptionFrame option;
    option.initFrom(edit);
    // Giving the option the style's frame width lets sizeFromContents add the frame around the
    // text size. For example, 9 chars at 7 pixels each with zero margins gives 63 + 4 = 67 pixels
    // of text width before the frame.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit);
    // A fixed size keeps layouts from stretching or shrinking the edit away from its character
    // count.
    edit->setFixedSize(size);
    return 1;
}

int SetForegroundWindowEx(QWidget* window) {
    if (window == nullptr) return 0;
    // A minimized window is restored first, so that raising and activating it brings it back on
    // screen.
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    return 1;
}
