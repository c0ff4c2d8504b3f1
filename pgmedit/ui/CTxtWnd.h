#pragma once

// The record grid: one row per record, one fixed-width column per field, in
// the editor's fixed-pitch font. It owns the cursor (current record, field
// and character position), the in-cell selection and the highlight modes,
// paints the visible rows straight from the document, and scrolls in whole
// records and characters. Geometry lives in pgmedit::GridLayout.

#include "pgmedit/GridCursor.h"
#include "pgmedit/GridLayout.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class CCaret;
class CPgmeditDoc;
class QMenu;
namespace pgmedit {
class EditHistory;
}

class CTxtWnd : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32012;
    static constexpr int kCmdCopyField = 32000;
    static constexpr int kCmdCopyRecord = 32001;

    enum HighlightMode { kNoHighlight = 0, kFieldHighlight = 1, kRecordHighlight = 2 };

    explicit CTxtWnd(QWidget* parent = nullptr);
    ~CTxtWnd() override;

    // Also starts a fresh undo history and stores a pending edit before
    // every save of the document.
    void SetDocument(CPgmeditDoc* doc);

    // Metrics from the current font, scroll positions 0, cursor on (0, 0),
    // no selection, no search.
    void InitGrid();
    void RecalcMetrics();
    // Sizes the grid for a view client area of `viewWidth` x `viewHeight`
    // whose grid starts at (`gridLeft`, `gridTop`): never more rows than
    // records, never wider than one row, whole rows and characters.
    // Returns the grid's client size in pixels.
    QSize FitGridToView(int viewWidth, int viewHeight, int gridLeft, int gridTop);
    [[nodiscard]] pgmedit::GridRect GetCellRect(int record, int field) const;
    [[nodiscard]] pgmedit::GridPoint GetCaretPoint(int record, int field, int position) const;
    int HitTestCell(QPoint point, int* field, int* record, int* position) const;
    // Scrolls by rows and characters within the ranges; 0 when nothing moved.
    int ScrollGridBy(int rows, int chars);
    void EnsureCaretVisible();
    void PlaceCaret();

    [[nodiscard]] const pgmedit::GridLayout& Layout() const { return layout_; }
    [[nodiscard]] int CurrentRecord() const { return cur_.record; }
    [[nodiscard]] int CurrentField() const { return cur_.field; }
    [[nodiscard]] int CaretPosition() const { return cur_.position; }
    void SetCursor(int record, int field, int position);
    [[nodiscard]] int HighlightModeNow() const { return highlight_; }
    void SetHighlightMode(int mode);
    [[nodiscard]] int RecordPastePending() const { return recordPastePending_; }
    // In-cell selection of character positions [anchor, end) of the current
    // cell; -1 clears it.
    void SetSelection(int anchor, int end);
    [[nodiscard]] const pgmedit::GridCursorState& CursorState() const { return cur_; }

    // --- Keyboard navigation ------------------------------------------------
    // 1 when `key` (a Qt key code) moved the cursor.
    int MoveCursor(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // --- In-place editing ---------------------------------------------------
    // 0 when the current field cannot be edited, else 1 with the editor open.
    int BeginEdit();
    // Stores the editor's text; `text` gets the value as stored. The editor
    // stays open. Always 1.
    int CommitEdit(std::string& text);
    // Commits (or not) and closes the editor; nothing when none is open.
    void EndEdit(bool commit);
    [[nodiscard]] bool IsEditing() const { return editor_ != nullptr; }
    // The open editor's selection as (anchor, caret), {0, 0} when none is
    // open; setting it keeps both inside the editor's text.
    [[nodiscard]] std::pair<int, int> EditorSelection() const;
    void SetEditorSelection(std::pair<int, int> selection);
    [[nodiscard]] CCaret* Editor() const { return editor_; }
    // Called by the editor.
    void CancelEdit();
    void OnEditorEnter();
    void OnEditorUpDown(int key);
    void OnEditorInsert();
    void OnEditorChanged();

    // The overwrite mode (1) or insert mode (0) of the grid; Insert flips it.
    [[nodiscard]] int OverwriteFlag() const { return overwrite_; }
    void SetOverwriteFlag(int flag) { overwrite_ = flag ? 1 : 0; }

    // --- Undo and redo ------------------------------------------------------
    [[nodiscard]] bool CanUndo() const;
    [[nodiscard]] bool CanRedo() const;
    // An open editor is closed first, storing what it holds.
    void Undo();
    void Redo();
    // The document was saved: its clean state for undo.
    void MarkSaved();
    [[nodiscard]] pgmedit::EditHistory* History() const { return history_.get(); }

    // --- Context menu ---------------------------------------------------------
    // The grid's menu with "Copy field" and "Copy record".
    [[nodiscard]] QMenu* CreateContextMenu();
    void OnCopyField();
    void OnCopyRecord();

    // After every change of the undo state, the overwrite flag or the
    // modified flag: the frame updates its commands.
    std::function<void()> onStateChanged;

    // Called when the horizontal position changes (pixels to shift the
    // header) and when the vertical position changes (first visible record).
    std::function<void(int)> onHorizontalScroll;
    std::function<void(int)> onVerticalScroll;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    // One record's row at screen row `row`.
    virtual void DrawRecordLine(QPainter& painter, int record, int row);

private:
    // A key without a character that opens the editor on a cell.
    [[nodiscard]] static bool opensEditorWithoutText(int key);
    // Lays the open editor over its cell.
    void placeEditor();
    void syncScrollBars();
    [[nodiscard]] pgmedit::GridCursor makeCursor() const;
    [[nodiscard]] int pageRows() const;
    void invalidateCell(int record, int field);
    void invalidateCurrent() { invalidateCell(cur_.record, cur_.field); }
    void invalidateRow(int record);
    // Opens the editor at the current cell; on refusal beeps and says why.
    bool openEditorOrComplain();
    void storeValue(int record, int field, const std::string& text);
    void endRecordHighlight();
    void showCell(int record, int field);
    void stateChanged();

    CPgmeditDoc* doc_ = nullptr;
    pgmedit::GridLayout layout_;
    pgmedit::GridCursorState cur_;
    int highlight_ = kNoHighlight;
    int recordPastePending_ = 0;
    bool capturing_ = false;
    bool caretShown_ = true;
    bool syncing_ = false;
    int overwrite_ = 1;
    // The open editor, its cell and its overwrite flags (the working one
    // lives in the editor's buffer).
    CCaret* editor_ = nullptr;
    int editRecord_ = 0;
    int editField_ = 0;
    bool editSavedOverwrite_ = true;
    std::unique_ptr<pgmedit::EditHistory> history_;
};
