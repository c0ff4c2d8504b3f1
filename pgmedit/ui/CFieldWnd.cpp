/*
 * Builds the header row from the document's fields and keeps it aligned with the grid's columns.
 * CreateButtons replaces any earlier buttons with one button per field, captioned by Caption.
 * Relayout then sets each button's font and geometry from the GridLayout's character width, field
 * widths and horizontal scroll. Relayout works only on the buttons that exist, so it runs after
 * CreateButtons and again whenever the layout or the scroll changes.
 */
#include "CFieldWnd.h"

#include "EditorFont.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/GridLayout.h"
#include "platform/codepage.h"

#include <algorithm>

CFieldWnd::CFieldWnd(QWidget* parent) : CLabelWnd(parent) {
    setProperty("ctrlId", kCtrlId);
    setObjectName(QStringLiteral("header"));
}

// A negative width counts as zero, which gives the caption " ". Worked example with width 3:
// "ABCDE" becomes "ABC " and "AB" becomes "AB  ".
std::string CFieldWnd::Caption(const std::string& name, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    std::string caption = name;
    if (caption.size() > w) {
        // Only whole characters: a lead byte left without its trail goes.
        std::size_t i = 0;
        while (i < w) {
            const bool lead =
                platform::codepage::isLeadByte(static_cast<unsigned char>(caption[i]));
            // A lead byte in the last kept column would lose its trail byte to the resize below,
            // so it becomes a blank. Example: width 3, "AB" and then a double-byte character; i=2
            // is a lead byte and 3 >= 3, so the result is "AB  ".
            if (lead && i + 1 >= w) {
                caption[i] = ' ';
                break;
            }
            i += lead ? 2 : 1;
        }
        caption.resize(w);
    } else {
        caption.resize(w, ' ');
    }
    return caption + ' ';
}

void CFieldWnd::CreateButtons(const CPgmeditDoc& doc) {
    // Repeated calls would otherwise stack a second set of buttons over the first.
    for (auto* b : buttons_) delete b;
    buttons_.clear();
    std::string name;
    for (int f = 0; f < doc.GetFieldCount(); ++f) {
        doc.GetFieldName(f, name);
        // Field f gets control id kFirstButtonId + f, so field 2 is 502. NoFocus keeps a click on
        // a header from taking the keyboard focus.
        auto* button = new QPushButton(QString::fromStdU16String(platform::codepage::toUtf16(
                                           Caption(name, doc.GetFieldWidth(f)))),
                                       this);
        button->setProperty("ctrlId", kFirstButtonId + f);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 0px;"));
        button->show();
        buttons_.push_back(button);
    }
}

void CFieldWnd::Relayout(const pgmedit::GridLayout& layout) {
    const QFont font = pgmedit::ui::editorFont();
    const int cw = layout.charWidth();
    // Scrolling by n columns moves every button n character widths to the left.
    const int x0 = -layout.hScroll() * cw;
    int chars = 0;
    for (std::size_t f = 0; f < buttons_.size(); ++f) {
        const int w = layout.fieldWidth(static_cast<int>(f));
        // The first button also covers the grid's leading blank.
        const int left = f == 0 ? x0 : x0 + (1 + chars) * cw;
        const int width = f == 0 ? (w + 2) * cw : (w + 1) * cw;
        buttons_[f]->setFont(font);
        buttons_[f]->setGeometry(left, 0, width, layout.lineHeight() + 5);
        chars += w + 1;
    }
}

// Only the width follows the grid; the height stays as it is.
void CFieldWnd::FitToGrid(const QRect& gridClient) {
    resize(gridClient.width(), height());
}
