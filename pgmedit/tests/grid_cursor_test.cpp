/*
 * Checks GridCursor's key handling on a grid of three fields over fifty records, whose cell text
 * comes from a callback. move() updates the GridCursorState it is given (record, field, position
 * and selection) in place. It returns whether anything moved and an oldCellDirty flag. Every call
 * passes 10 as the last argument, and the PageUp and PageDown rows step by ten records. Record 7's
 * third field holds a double-byte character, so the cases can check that the caret never lands
 * between its two bytes.
 */
#include "pgmedit/GridCursor.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using pgmedit::GridCursor;
using pgmedit::GridCursorState;
using pgmedit::NavKey;

// Three fields of widths 4, 3 and 6 over 50 records; record 7's third field
// holds a double-byte character at bytes 2-3 (code page 932).
class GridCursorTest : public ::testing::Test {
protected:
    // Code page 932 makes 0x8a a lead byte, so the callback's "ab\x8a\xbf" + "cd" counts as five
    // characters.
    void SetUp() override { platform::codepage::setSystemCodePage(932); }
    void TearDown() override { platform::codepage::setSystemCodePage(1252); }

    // Field 0 receives "xxxx" and field 1 receives "xxx". Field 2 of record 7 receives the
    // double-byte text; field 2 of every other record is replaced by "abcdef" on the next line.
    GridCursor cursor{{4, 3, 6}, 50, [](int record, int field, std::string& out) {
                          out = record == 7 && field == 2 ? std::string(
                                                                "ab\x8a\xbf"
                                                                "cd")
                                                          : std::string(field == 1 ? 3 : 4, 'x');
                          if (field == 2 && record != 7) out = "abcdef";
                      }};
};

// The starting state, the key, the expected moved flag, and the expected record, field and byte
// position.
struct MoveCase {
    GridCursorState from;
    NavKey key;
    bool moved;
    int record, field, position;
};

// Notable rows in the table. Tab from the last field wraps to field 0 of the same record. PageUp
// from record 3 stops at 0, and from 30 lands on 20. PageDown from 45 stops at 49. Left at
// position 0 lands at the end of the previous field (width 4, so position 4). Right at the end of
// a field enters the next one. From record 6 at position 3, Down into record 7 is pulled back to
// 2, the start of the character.
TEST_F(GridCursorTest, EveryKeyOfTheTable) {
    const MoveCase cases[] = {
        {{3, 0, 2}, NavKey::Tab, true, 3, 1, 0},
        {{3, 2, 2}, NavKey::Tab, true, 3, 0, 0},  // wraps, record stays
        {{3, 0, 2}, NavKey::BackTab, true, 3, 2, 0},
        {{3, 1, 2}, NavKey::BackTab, true, 3, 0, 0},
        {{3, 0, 2}, NavKey::PageUp, true, 0, 0, 2},
        {{30, 0, 2}, NavKey::PageUp, true, 20, 0, 2},
        {{45, 1, 1}, NavKey::PageDown, true, 49, 1, 1},
        {{3, 1, 1}, NavKey::PageDown, true, 13, 1, 1},
        {{3, 2, 5}, NavKey::End, true, 49, 0, 0},  // last record, but field 0
        {{3, 2, 5}, NavKey::Home, true, 0, 0, 0},
        {{3, 1, 2}, NavKey::Left, true, 3, 1, 1},
        {{3, 1, 0}, NavKey::Left, true, 3, 0, 4},  // after the last character
        {{3, 0, 0}, NavKey::Left, false, 3, 0, 0},
        {{3, 1, 2}, NavKey::Right, true, 3, 1, 3},
        {{3, 1, 3}, NavKey::Right, true, 3, 2, 0},
        {{3, 2, 6}, NavKey::Right, false, 3, 2, 6},
        {{3, 0, 1}, NavKey::Up, true, 2, 0, 1},
        {{0, 0, 1}, NavKey::Up, false, 0, 0, 1},
        {{3, 0, 1}, NavKey::Down, true, 4, 0, 1},
        {{49, 0, 1}, NavKey::Down, false, 49, 0, 1},
        {{3, 0, 1}, NavKey::Other, false, 3, 0, 1},
        // Never between the two bytes of a double-byte character.
        {{7, 2, 2}, NavKey::Right, true, 7, 2, 4},
        {{7, 2, 4}, NavKey::Left, true, 7, 2, 2},
        {{6, 2, 3}, NavKey::Down, true, 7, 2, 2},
        {{8, 2, 3}, NavKey::Up, true, 7, 2, 2},
        {{17, 2, 3}, NavKey::PageUp, true, 7, 2, 2},
    };
    for (const auto& c : cases) {
        GridCursorState s = c.from;
        // Shift is off for every row of the table.
        const auto r = cursor.move(s, c.key, false, 10);
        // The trace is set up after the move but before the EXPECTs, so every failure below is
        // labelled with its key and starting cell.
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.key) << " from " << c.from.record << "/"
                     << c.from.field << "/" << c.from.position);
        EXPECT_EQ(r.moved, c.moved);
        EXPECT_EQ(s.record, c.record);
        EXPECT_EQ(s.field, c.field);
        EXPECT_EQ(s.position, c.position);
    }
}

// With only one field, Tab and BackTab keep the record and field. They still report a move,
// because the position returns to 0.
TEST_F(GridCursorTest, OneFieldFileKeepsTabOnItsField) {
    GridCursor one({5}, 3, [](int, int, std::string& out) { out = "abcde"; });
    GridCursorState s{1, 0, 3};
    EXPECT_TRUE(one.move(s, NavKey::Tab, false, 5).moved);
    EXPECT_EQ(s, (GridCursorState{1, 0, 0}));
    s.position = 2;
    EXPECT_TRUE(one.move(s, NavKey::BackTab, false, 5).moved);
    EXPECT_EQ(s, (GridCursorState{1, 0, 0}));
}

// Shift+Right from 2 sets anchor 2 and end 3. Coming back to the anchor clears the selection and
// resets the anchor to -1. A move to another cell, or any move without Shift, also clears it; the
// move without Shift still goes ahead, reaching position 4.
TEST_F(GridCursorTest, ShiftLeftRightSelectInsideTheCell) {
    GridCursorState s{3, 2, 2};
    cursor.move(s, NavKey::Right, true, 10);
    EXPECT_TRUE(s.selActive);
    EXPECT_EQ(s.anchor, 2);
    EXPECT_EQ(s.end, 3);
    EXPECT_TRUE(GridCursor::hasSelection(s));
    cursor.move(s, NavKey::Right, true, 10);
    EXPECT_EQ(s.end, 4);
    cursor.move(s, NavKey::Left, true, 10);
    cursor.move(s, NavKey::Left, true, 10);  // back on the anchor: cleared
    EXPECT_FALSE(s.selActive);
    EXPECT_EQ(s.anchor, -1);

    cursor.move(s, NavKey::Right, true, 10);
    cursor.move(s, NavKey::Up, false, 10);  // another cell: cleared
    EXPECT_FALSE(s.selActive);

    s = {3, 2, 2};
    cursor.move(s, NavKey::Right, true, 10);
    cursor.move(s, NavKey::Right, false, 10);  // without Shift: cleared
    EXPECT_FALSE(s.selActive);
    EXPECT_EQ(s.position, 4);

    // Shift+Left from the end of a cell starts a selection. From {3, 1, 3}, Shift+Right crosses
    // into the next cell instead, so no selection starts and the old cell is not marked dirty.
    s = {3, 2, 6};  // Shift+Right at the end moves to the next cell: no selection
    cursor.move(s, NavKey::Left, true, 10);
    EXPECT_TRUE(s.selActive);
    s = {3, 1, 3};
    const auto r = cursor.move(s, NavKey::Right, true, 10);
    EXPECT_FALSE(s.selActive);
    EXPECT_FALSE(r.oldCellDirty);
}

// The end jumps from 2 to 4 so the selection covers both bytes.
TEST_F(GridCursorTest, ShiftRightOverADoubleByteCharacterSelectsItWhole) {
    GridCursorState s{7, 2, 2};
    cursor.move(s, NavKey::Right, true, 10);
    EXPECT_EQ(s.anchor, 2);
    EXPECT_EQ(s.end, 4);
}

// No fields, zero records and a default state: none of these keys report a move.
TEST_F(GridCursorTest, EmptyGridNeverMoves) {
    GridCursor none({}, 0, [](int, int, std::string& out) { out.clear(); });
    GridCursorState s;
    for (NavKey k : {NavKey::Tab, NavKey::End, NavKey::PageDown, NavKey::Right})
        EXPECT_FALSE(none.move(s, k, false, 10).moved);
}

}  // namespace
