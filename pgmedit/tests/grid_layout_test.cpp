/*
 * Checks GridLayout's pixel geometry for a grid of fields laid out on one line per record: row
 * height, x positions of each field's text, cell rectangles, caret points, hit testing, scrolling,
 * and fitting the grid into a view. The layout helper sets metrics, field widths and record count
 * before any query. Tests that scroll first call setRanges, which bounds the values scrollBy,
 * scrollTo and scrollToShow can reach.
 */
#include "pgmedit/GridLayout.h"

#include <gtest/gtest.h>

namespace {

using pgmedit::GridHit;
using pgmedit::GridLayout;
using pgmedit::GridPoint;
using pgmedit::GridRect;

// Fields of widths 4, 2 and 6; characters 10 px wide, rows 20 px high.
GridLayout layout(int records = 100) {
    GridLayout g;
    // rowHeight() reports 20 with these metrics.
    g.setMetrics(10, 16);
    g.setFieldWidths({4, 2, 6});
    g.setRecordCount(records);
    return g;
}

TEST(GridLayout, RowAndCellGeometry) {
    auto g = layout();
    EXPECT_EQ(g.rowHeight(), 20);
    EXPECT_EQ(g.lineChars(), 4 + 2 + 6 + 2 + 2);  // widths, blanks between, two more
    // The text starts one 10 px character in. Each field then advances by its width plus one
    // blank: 10 + 5×10 = 60, then 60 + 3×10 = 90.
    EXPECT_EQ(g.textX(0), 10);
    EXPECT_EQ(g.textX(1), 60);
    EXPECT_EQ(g.textX(2), 90);
    // The top is row 3 × 20 = 60. Field 1's text spans x 60 to 80 inside this rectangle.
    EXPECT_EQ(g.cellRect(3, 1), (GridRect{57, 60, 87, 80}));
    EXPECT_EQ(g.caretPoint(3, 1, 5), (GridPoint{80, 62}));  // position clamps to the width
}

TEST(GridLayout, ScrollingShiftsEverything) {
    auto g = layout();
    g.setRanges(10, 50);
    // The first argument counts rows and the second counts characters: textX(0) = 10 − 2×10 = −10,
    // and record 10 moves to y 0.
    EXPECT_TRUE(g.scrollBy(10, 2));
    EXPECT_EQ(g.textX(0), -10);
    EXPECT_EQ(g.rowY(10), 0);
    // Scrolling back past the start stops both offsets at 0.
    EXPECT_FALSE(g.scrollBy(-20, -5) && g.vScroll() != 0);
    EXPECT_EQ(g.vScroll(), 0);
    EXPECT_EQ(g.hScroll(), 0);
    EXPECT_FALSE(g.scrollBy(-1, -1));  // already at the start: nothing moves
}

struct HitCase {
    int x, y;
    bool hit;
    int field, record, position;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsCellAndPosition) {
    auto g = layout();
    const auto& c = GetParam();
    GridHit h;
    ASSERT_EQ(g.hitTest({c.x, c.y}, h), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(h.field, c.field);
    EXPECT_EQ(h.record, c.record);
    EXPECT_EQ(h.position, c.position);
}

// Positions come from (x − textX(field)) / 10 and rows from y / 20. For example, x 35 gives (35 −
// 10) / 10 = 2 and y 25 gives record 1. A click on the blank after a field maps to that field's
// width, position 4.
INSTANTIATE_TEST_SUITE_P(Points, HitTest,
                         ::testing::Values(HitCase{5, 0, false, 0, 0, 0},      // leading blank
                                           HitCase{10, 0, true, 0, 0, 0},      // first character
                                           HitCase{35, 25, true, 0, 1, 2},     // inside field 0
                                           HitCase{55, 0, true, 0, 0, 4},      // blank after it
                                           HitCase{61, 41, true, 1, 2, 0},     // field 1
                                           HitCase{200, 0, false, 0, 0, 0}));  // past the row

TEST(GridLayout, FitWhenEverythingFits) {
    auto g = layout(5);
    // Five rows of 20 px and the full line width both fit in 1000 by 1000, so neither direction
    // needs scrolling.
    const auto fit = g.fit(1000, 1000, 90, 64);
    EXPECT_EQ(fit.height, 5 * 20);
    EXPECT_EQ(fit.width, g.lineWidth());
    EXPECT_EQ(fit.vMax, 0);
    EXPECT_EQ(fit.hMax, 0);
    EXPECT_TRUE(fit.allRowsFit);
    EXPECT_TRUE(fit.wholeLineFits);
}

TEST(GridLayout, FitInASmallViewScrollsInWholeRowsAndCharacters) {
    auto g = layout(100);
    const auto fit = g.fit(205, 500, 90, 64);
    EXPECT_EQ(fit.width, 90);  // 205 - 90 - 20 = 95, whole characters
    EXPECT_EQ(fit.height % 20, 0);
    // vMax is the number of records beyond the visible rows. hMax is the hidden line width
    // measured in 10 px characters.
    EXPECT_EQ(fit.vMax, 100 - fit.height / 20);
    EXPECT_EQ(fit.hMax, (g.lineWidth() - 90) / 10);
    EXPECT_FALSE(fit.allRowsFit);
}

TEST(GridLayout, ScrollToShowBringsTheCaretIn) {
    auto g = layout(100);
    g.setRanges(10, 80);
    // The result is a scroll change in rows (y) and characters (x). With the view at the top,
    // record 10 needs one row down. After scrollTo(20, 0), record 15 needs 15 − 20 = −5.
    EXPECT_EQ(g.scrollToShow(2, 0, 0, 150, 200), (GridPoint{0, 0}));  // already visible
    const auto below = g.scrollToShow(10, 0, 0, 150, 200);
    EXPECT_EQ(below.y, 1);
    g.scrollTo(20, 0);
    const auto above = g.scrollToShow(15, 0, 0, 150, 200);
    EXPECT_EQ(above.y, -5);
    const auto right = g.scrollToShow(20, 2, 5, 100, 200);
    EXPECT_EQ(right.x, 6);  // (10 - 100 + 157) / 10
}

}  // namespace
