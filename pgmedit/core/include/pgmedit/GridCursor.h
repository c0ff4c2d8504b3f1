#pragma once

// The record grid's cursor and in-cell selection while no editor is open:
// which cell and character position each navigation key leads to, and how
// Shift+Left/Right grow and shrink a selection. Positions are byte positions
// 0 .. field width inside a cell; the cursor never rests on the second byte
// of a double-byte character.

#include <functional>
#include <string>
#include <vector>

namespace pgmedit {

enum class NavKey { Tab, BackTab, PageUp, PageDown, End, Home, Left, Right, Up, Down, Other };

struct GridCursorState {
    int record = 0;
    int field = 0;
    int position = 0;
    bool selActive = false;
    int selRecord = -1;
    int selField = -1;
    int anchor = -1;  // -1: unset
    int end = -1;     // -1: unset
    bool operator==(const GridCursorState&) const = default;
};

class GridCursor {
public:
    // The text of a cell as the grid shows it.
    using CellText = std::function<void(int record, int field, std::string& out)>;

    GridCursor(std::vector<int> fieldWidths, int recordCount, CellText cellText);

    struct MoveResult {
        bool moved = false;
        // The cell the cursor was on needs repainting (a selection changed
        // or may have been drawn there).
        bool oldCellDirty = false;
    };
    // Moves `state` for `key`; `page` is the number of whole rows visible.
    MoveResult move(GridCursorState& state, NavKey key, bool shift, int page) const;

    static void clearSelection(GridCursorState& state);
    // A selection with anchor and end set and different.
    [[nodiscard]] static bool hasSelection(const GridCursorState& state);

    // `position` of the cell, moved one back when it falls on the second
    // byte of a double-byte character (one on when `forward`).
    [[nodiscard]] int wholeCharPosition(int record, int field, int position, bool forward) const;

private:
    [[nodiscard]] bool step(GridCursorState& s, NavKey key, int page) const;

    std::vector<int> widths_;
    int records_;
    CellText cellText_;
};

}  // namespace pgmedit
