/*
 * Moves a cell cursor of record, field and byte position over a grid of records by fields, and
 * keeps a shift-selection inside one cell in GridCursorState. step works out where a navigation
 * key leads and returns false at an edge. move runs step on a copy and writes the result back only
 * when step moved, after updating the selection. The cellText callback supplies a cell's text, so
 * vertical and horizontal moves never leave the position on the second byte of a double-byte
 * character.
 */
#include "pgmedit/GridCursor.h"

#include "pgmedit/FieldRules.h"

#include <algorithm>

namespace pgmedit {

// A negative record count is treated as 0.
GridCursor::GridCursor(std::vector<int> fieldWidths, int recordCount, CellText cellText)
    : widths_(std::move(fieldWidths)),
      records_(std::max(recordCount, 0)),
      cellText_(std::move(cellText)) {}

void GridCursor::clearSelection(GridCursorState& state) {
    state.selActive = false;
    // -1 marks each selection field as unset.
    state.selRecord = state.selField = state.anchor = state.end = -1;
}

bool GridCursor::hasSelection(const GridCursorState& state) {
    // A selection counts only when both ends are set and differ.
    return state.selActive && state.anchor >= 0 && state.end >= 0 && state.anchor != state.end;
}

// A position of 0 or less is returned unchanged. A position on a trail byte moves to the nearest
// boundary: with a two-byte character at 2, position 3 goes forward to 4 or back to 2.
int GridCursor::wholeCharPosition(int record, int field, int position, bool forward) const {
    if (position <= 0) return position;
    std::string text;
    cellText_(record, field, text);
    if (!isTrailByteAt(text, static_cast<std::size_t>(position))) return position;
    return forward ? position + 1 : position - 1;
}

bool GridCursor::step(GridCursorState& s, NavKey key, int page) const {
    const int fields = static_cast<int>(widths_.size());
    if (fields == 0 || records_ == 0) return false;
    // s.field must already be a valid field index, because its width is read before any key is
    // handled.
    const int width = widths_[static_cast<std::size_t>(s.field)];
    page = std::max(page, 1);
    switch (key) {
        case NavKey::Tab:
            // Tab and BackTab wrap around: with 3 fields, Tab from field 2 goes to 0 and BackTab
            // from 0 goes to 2. Both reset the position to 0.
            s.field = (s.field + 1) % fields;
            s.position = 0;
            return true;
        case NavKey::BackTab:
            s.field = (s.field + fields - 1) % fields;
            s.position = 0;
            return true;
        case NavKey::PageUp:
            // Paging is clamped to the first and last records and keeps the byte position, pulled
            // back off any trail byte.
            s.record = std::max(s.record - page, 0);
            s.position = wholeCharPosition(s.record, s.field, s.position, false);
            return true;
        case NavKey::PageDown:
            s.record = std::min(s.record + page, records_ - 1);
            s.position = wholeCharPosition(s.record, s.field, s.position, false);
            return true;
        case NavKey::End:
            s.record = records_ - 1;
            s.field = s.position = 0;
            return true;
        case NavKey::Home:
            s.record = s.field = s.position = 0;
            return true;
        case NavKey::Left:
            if (s.position > 0) {
                s.position = wholeCharPosition(s.record, s.field, s.position - 1, false);
                return true;
            }
            // From position 0, Left moves to the end of the previous field, and it stops at the
            // first field.
            if (s.field == 0) return false;
            --s.field;
            s.position = widths_[static_cast<std::size_t>(s.field)];
            return true;
        case NavKey::Right:
            if (s.position < width) {
                s.position =
                    std::min(wholeCharPosition(s.record, s.field, s.position + 1, true), width);
                return true;
            }
            // From the width, Right moves to the start of the next field, and it stops at the last
            // field.
            if (s.field == fields - 1) return false;
            ++s.field;
            s.position = 0;
            return true;
        case NavKey::Up:
            if (s.record == 0) return false;
            --s.record;
            s.position = wholeCharPosition(s.record, s.field, s.position, false);
            return true;
        case NavKey::Down:
            if (s.record >= records_ - 1) return false;
            ++s.record;
            s.position = wholeCharPosition(s.record, s.field, s.position, false);
            return true;
        case NavKey::Other:
            return false;
    }
    return false;
}

GridCursor::MoveResult GridCursor::move(GridCursorState& state, NavKey key, bool shift,
                                        int page) const {
    // Working on a copy means a key that cannot move leaves the state untouched and returns a
    // value-initialized result.
    GridCursorState s = state;
    // The position before the move becomes the anchor when shift starts or continues a selection.
    const int before = s.position;
    if (!step(s, key, page)) return {};
    const bool horizontal = key == NavKey::Left || key == NavKey::Right;
    const bool sameCell = s.record == state.record && s.field == state.field;
    MoveResult result{true, true};
    if (s.selActive) {
        // Inside the selection's cell, shift with Left or Right moves the selection's end, and
        // returning to the anchor clears it. Left or Right without shift clears it. Leaving the
        // cell always clears it.
        if (s.record == s.selRecord && s.field == s.selField) {
            if (horizontal && shift) {
                if (s.anchor < 0) s.anchor = before;
                s.end = s.position;
                if (s.anchor == s.end) clearSelection(s);
            } else if (horizontal) {
                clearSelection(s);
            }
        } else {
            clearSelection(s);
        }
    } else if (horizontal && shift && sameCell) {
        s.selActive = true;
        s.selRecord = s.record;
        s.selField = s.field;
        s.anchor = before;
        s.end = s.position;
    } else {
        // oldCellDirty is false only when there was no selection before the move and none after
        // it.
        result.oldCellDirty = false;
    }
    state = s;
    return result;
}

}  // namespace pgmedit
