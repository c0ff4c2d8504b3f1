/*
 * Maps a grid of records by fixed-width text fields to pixels and back, and keeps its scroll
 * position. setMetrics and setFieldWidths must run before the geometry calls. startChar_ gives
 * each field's starting character column, textX turns that column into a pixel x shifted by the
 * horizontal scroll hs_, and cellRect, caretPoint and scrollToShow build on textX. hitTest walks
 * the same column layout in the other direction. fit derives the visible grid size and the scroll
 * ranges, and setRanges then clamps hs_ and vs_ into those ranges.
 */
#include "pgmedit/GridLayout.h"

#include <algorithm>

namespace pgmedit {

void GridLayout::setMetrics(int charWidth, int lineHeight) {
    // Kept at least 1 because fit and scrollToShow divide by the character width.
    cw_ = std::max(charWidth, 1);
    lh_ = std::max(lineHeight, 1);
}

void GridLayout::setFieldWidths(std::vector<int> widths) {
    widths_ = std::move(widths);
    startChar_.resize(widths_.size());
    int chars = 1;
    // Example: widths {4, 3, 2} give start columns 1, 6 and 10 and a lineChars_ of 13; a negative
    // width counts as 0.
    for (std::size_t f = 0; f < widths_.size(); ++f) {
        widths_[f] = std::max(widths_[f], 0);
        startChar_[f] = chars;
        chars += widths_[f] + 1;
    }
    // One leading blank, each field followed by a blank, and one character
    // of margin at the end.
    lineChars_ = chars;
}

void GridLayout::setRanges(int hMax, int vMax) {
    hMax_ = std::max(hMax, 0);
    vMax_ = std::max(vMax, 0);
    // Narrowing a range pulls the current scroll position back inside it.
    hs_ = std::clamp(hs_, 0, hMax_);
    vs_ = std::clamp(vs_, 0, vMax_);
}

bool GridLayout::scrollBy(int rows, int chars) {
    const int h = std::clamp(hs_ + chars, 0, hMax_);
    const int v = std::clamp(vs_ + rows, 0, vMax_);
    // Returns false when clamping leaves the position where it already was.
    if (h == hs_ && v == vs_) return false;
    hs_ = h;
    vs_ = v;
    return true;
}

int GridLayout::textX(int field) const {
    return (startChar_[static_cast<unsigned>(field)] - hs_) * cw_;
}

GridRect GridLayout::cellRect(int record, int field) const {
    GridRect r;
    // The cell starts 3 pixels left of the text and spans the field plus its trailing blank.
    r.left = textX(field) - 3;
    r.right = r.left + (fieldWidth(field) + 1) * cw_;
    r.top = rowY(record);
    r.bottom = r.top + rowHeight();
    return r;
}

GridPoint GridLayout::caretPoint(int record, int field, int position) const {
    // The caret stops after the field's last character however far position runs, and sits 2
    // pixels below the row top.
    return {textX(field) + std::min(position, fieldWidth(field)) * cw_, rowY(record) + 2};
}

bool GridLayout::hitTest(GridPoint point, GridHit& hit) const {
    // Converts to unscrolled content x. The first field's text starts one character in, matching
    // startChar_[0] of 1. Neighbouring field spans share their edge pixel, and the earlier field
    // wins it.
    const int x = point.x + hs_ * cw_;
    int x0 = cw_;
    for (int f = 0; f < fieldCount(); ++f) {
        const int w = fieldWidth(f);
        if (x >= x0 && x <= x0 + (w + 1) * cw_) {
            // A point on no character cell, that is the trailing blank, puts the caret after the
            // last character, at w.
            int p = w;
            for (int i = 0; i < w; ++i) {
                if (x0 + i * cw_ <= x && x <= x0 + (i + 1) * cw_) {
                    p = i;
                    break;
                }
            }
            hit = {f, vs_ + point.y / rowHeight(), p};
            return true;
        }
        x0 += (w + 1) * cw_;
    }
    return false;
}

GridFit GridLayout::fit(int viewWidth, int viewHeight, int gridLeft, int gridTop) const {
    GridFit out;
    const int rh = rowHeight();
    const int l = lineChars_;
    // When the view in characters is narrower than the line plus the 20-pixel margin, the grid
    // takes the view less the margins; otherwise it takes the whole line. Both are floored to
    // whole characters. Example: with cw_ 8, 13 characters, view 100 and gridLeft 10, 12 < 16, so
    // 70 becomes 64 and hMax is (104 - 64) / 8 = 5.
    int width = viewWidth / cw_ < l + (gridLeft + 20) / cw_ ? viewWidth - gridLeft - 20 : l * cw_;
    width = std::max(width, 0) / cw_ * cw_;
    int height = viewHeight / rh < (gridTop + 20) / rh + records_ ? viewHeight - gridTop - 20
                                                                  : records_ * rh;
    height = std::max(height, 0) / rh * rh;
    out.width = width;
    out.height = height;
    out.hMax = std::max(0, (l * cw_ - width) / cw_);
    out.vMax = std::max(0, records_ - height / rh);
    out.allRowsFit = height >= records_ * rh;
    out.wholeLineFits = width >= l * cw_;
    return out;
}

GridPoint GridLayout::scrollToShow(int record, int field, int position, int clientWidth,
                                   int clientHeight) const {
    const GridRect cell = cellRect(record, field);
    const int px = cell.left + (position + 1) * cw_;
    const int py = cell.top;
    // Returns scroll amounts in characters and rows. They are zero when the spot one character
    // past position is already inside the client area.
    if (px >= 0 && px < clientWidth && py >= 0 && py < clientHeight) return {0, 0};
    int dy = 0;
    if (cell.top < 0)
        dy = cell.top;
    else if (cell.bottom >= clientHeight)
        dy = cell.bottom - clientHeight;
    int dx = 0;
    // Scrolling left brings in the cell's left edge less one character. Scrolling right brings the
    // cell's right edge plus one character to the client's right side. The division by cw_
    // truncates toward zero.
    if (px < 0)
        dx = px - (position + 2) * cw_;
    else if (px >= clientWidth)
        dx = cw_ - clientWidth + cell.right;
    // Rows of a partly hidden last record round up so it comes in whole.
    const int rows = dy > 0 ? (dy + rowHeight() - 1) / rowHeight() : dy / rowHeight();
    return {dx / cw_, rows};
}

}  // namespace pgmedit
