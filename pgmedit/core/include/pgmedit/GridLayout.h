#pragma once

// The geometry of the record grid in grid client pixels, apart from any
// widget: where each field's text, cell and caret lie, which cell a point
// hits, how large the grid may be and how far it scrolls.
//
// A record row is one blank character, then for each field its width in
// characters followed by one blank. `cw` is the width of one character of the
// fixed-pitch font, `rh` the row height (text line height + 4). Scroll
// positions count characters (horizontal) and records (vertical).

#include <vector>

namespace pgmedit {

struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    bool operator==(const GridRect&) const = default;
};

struct GridPoint {
    int x = 0, y = 0;
    bool operator==(const GridPoint&) const = default;
};

struct GridHit {
    int field = 0, record = 0, position = 0;
};

// The grid's size for a view client area, and its scroll ranges.
struct GridFit {
    int width = 0;   // client width in whole characters
    int height = 0;  // client height in whole rows
    int hMax = 0;    // horizontal range 0 .. hMax characters
    int vMax = 0;    // vertical range 0 .. vMax records
    bool allRowsFit = false;
    bool wholeLineFits = false;
};

class GridLayout {
public:
    void setMetrics(int charWidth, int lineHeight);
    void setFieldWidths(std::vector<int> widths);
    void setRecordCount(int count) { records_ = count < 0 ? 0 : count; }

    [[nodiscard]] int charWidth() const { return cw_; }
    [[nodiscard]] int lineHeight() const { return lh_; }
    [[nodiscard]] int rowHeight() const { return lh_ + 4; }
    [[nodiscard]] int fieldCount() const { return static_cast<int>(widths_.size()); }
    [[nodiscard]] int fieldWidth(int field) const { return widths_[static_cast<unsigned>(field)]; }
    [[nodiscard]] int recordCount() const { return records_; }
    // Characters of one full row, and its pixel width.
    [[nodiscard]] int lineChars() const { return lineChars_; }
    [[nodiscard]] int lineWidth() const { return lineChars_ * cw_; }

    // Scroll positions and their ranges.
    [[nodiscard]] int hScroll() const { return hs_; }
    [[nodiscard]] int vScroll() const { return vs_; }
    [[nodiscard]] int hMax() const { return hMax_; }
    [[nodiscard]] int vMax() const { return vMax_; }
    void setRanges(int hMax, int vMax);
    // Moves by `rows` and `chars` within the ranges; false when neither
    // position changed.
    bool scrollBy(int rows, int chars);
    void scrollTo(int row, int chars) { scrollBy(row - vs_, chars - hs_); }

    // x of the first character of `field`'s text; y of record's row.
    [[nodiscard]] int textX(int field) const;
    [[nodiscard]] int rowY(int record) const { return (record - vs_) * rowHeight(); }
    [[nodiscard]] GridRect cellRect(int record, int field) const;
    [[nodiscard]] GridPoint caretPoint(int record, int field, int position) const;
    // The cell and character position under a point; false when the point
    // is beside every field.
    [[nodiscard]] bool hitTest(GridPoint point, GridHit& hit) const;

    // The grid's size in a view client area of `viewWidth` x `viewHeight`
    // whose grid starts at (`gridLeft`, `gridTop`).
    [[nodiscard]] GridFit fit(int viewWidth, int viewHeight, int gridLeft, int gridTop) const;

    // Rows and characters to scroll so that the caret of (record, field,
    // position) comes into a client area of `clientWidth` x `clientHeight`.
    [[nodiscard]] GridPoint scrollToShow(int record, int field, int position, int clientWidth,
                                         int clientHeight) const;

private:
    int cw_ = 1;
    int lh_ = 1;
    int records_ = 0;
    std::vector<int> widths_;
    std::vector<int> startChar_;  // first character of each field's text in a row
    int lineChars_ = 2;
    int hs_ = 0, vs_ = 0, hMax_ = 0, vMax_ = 0;
};

}  // namespace pgmedit
