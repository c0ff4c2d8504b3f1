/*
 * Implements the record grid. It is a scroll area that paints one row per record and one cell per
 * field from the document, moves a cursor (record, field, position and an optional selection) with
 * keys and mouse, and edits a cell in place through a CCaret child. Geometry and scroll positions
 * live in layout_, and every scroll goes through ScrollGridBy, so the scroll bars, the view's
 * callbacks and the editor's place stay in step. An edited value reaches the document only when
 * the editor commits, through history_ so that it can be undone.
 */
#include "CTxtWnd.h"

#include "CCaret.h"
#include "EditorFont.h"
#include "Messages.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditCommit.h"
#include "pgmedit/EditHistory.h"
#include "pgmedit/EditorStrings.h"
#include "pgmedit/FieldRules.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Converts a field's code-page bytes to a QString for drawing.
QString shown(const std::string& text) {
    return QString::fromStdU16String(platform::codepage::toUtf16(text));
}

}  // namespace

CTxtWnd::CTxtWnd(QWidget* parent) : QAbstractScrollArea(parent) {
    setProperty("ctrlId", kCtrlId);
    setObjectName(QStringLiteral("grid"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // A step of 1 makes one scroll-bar unit one record row or one character column, the units
    // layout_ scrolls in.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

CTxtWnd::~CTxtWnd() {
    // The view is closing: an open editor goes without storing (a save
    // stores it itself).
    if (doc_) doc_->SetBeforeSave({});
    delete editor_;
    editor_ = nullptr;
}

void CTxtWnd::SetDocument(CPgmeditDoc* doc) {
    // The hook is detached from the old document before switching, because it captures this grid.
    if (doc_) doc_->SetBeforeSave({});
    doc_ = doc;
    // The history is bound to the new document, and there is none when the document is null; Undo,
    // Redo and MarkSaved check for that.
    history_ = doc_ ? std::make_unique<pgmedit::EditHistory>(*doc_) : nullptr;
    // A save while a value is being edited stores it just as Enter would;
    // the editor stays open on its cell.
    if (doc_)
        doc_->SetBeforeSave([this] {
            std::string stored;
            // CommitEdit stores the value but does not close the editor, so typing can go on after
            // the save.
            if (editor_) CommitEdit(stored);
        });
}

void CTxtWnd::RecalcMetrics() {
    const auto m = pgmedit::ui::measure(pgmedit::ui::editorFont());
    layout_.setMetrics(m.charWidth, m.lineHeight);
    // Without a document only the font metrics are updated; the field widths and record count stay
    // as they were.
    if (!doc_) return;
    std::vector<int> widths;
    for (int f = 0; f < doc_->GetFieldCount(); ++f) widths.push_back(doc_->GetFieldWidth(f));
    layout_.setFieldWidths(std::move(widths));
    layout_.setRecordCount(doc_->GetRecordCount());
}

void CTxtWnd::InitGrid() {
    RecalcMetrics();
    // The scroll ranges stay at zero until FitGridToView sets them from the view's size. The
    // cursor, highlight and pending record paste are reset.
    layout_.setRanges(0, 0);
    syncScrollBars();
    cur_ = {};
    highlight_ = kNoHighlight;
    recordPastePending_ = 0;
}

QSize CTxtWnd::FitGridToView(int viewWidth, int viewHeight, int gridLeft, int gridTop) {
    const auto fit = layout_.fit(viewWidth, viewHeight, gridLeft, gridTop);
    layout_.setRanges(fit.hMax, fit.vMax);
    // A bar appears only when the rows or the line do not fit. Its size hint is added to the
    // widget's size, so the viewport keeps the fitted area. Example: a fit width of 600 with a
    // 1-pixel frame and a 17-pixel bar gives 600 + 2 + 17 = 619.
    setVerticalScrollBarPolicy(fit.allRowsFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(fit.wholeLineFits ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAlwaysOn);
    const int frame = frameWidth();
    const int w =
        fit.width + 2 * frame + (fit.allRowsFit ? 0 : verticalScrollBar()->sizeHint().width());
    const int h = fit.height + 2 * frame +
                  (fit.wholeLineFits ? 0 : horizontalScrollBar()->sizeHint().height());
    resize(w, h);
    syncScrollBars();
    // The new ranges may have moved the scroll position under the editor.
    placeEditor();
    viewport()->update();
    return {fit.width, fit.height};
}

void CTxtWnd::syncScrollBars() {
    // setValue below triggers scrollContentsBy, which returns early while syncing_ is set, so
    // layout_ is not scrolled a second time.
    syncing_ = true;
    verticalScrollBar()->setRange(0, layout_.vMax());
    // The page step is whole rows: a 400-pixel viewport with 20-pixel rows pages by 20 records.
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / layout_.rowHeight()));
    verticalScrollBar()->setValue(layout_.vScroll());
    horizontalScrollBar()->setRange(0, layout_.hMax());
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(layout_.hScroll());
    syncing_ = false;
}

pgmedit::GridRect CTxtWnd::GetCellRect(int record, int field) const {
    return layout_.cellRect(record, field);
}

pgmedit::GridPoint CTxtWnd::GetCaretPoint(int record, int field, int position) const {
    return layout_.caretPoint(record, field, position);
}

int CTxtWnd::HitTestCell(QPoint point, int* field, int* record, int* position) const {
    pgmedit::GridHit hit;
    // Outside every cell it returns 0 and leaves the outputs untouched. Any output pointer may be
    // null.
    if (!layout_.hitTest({point.x(), point.y()}, hit)) return 0;
    if (field) *field = hit.field;
    if (record) *record = hit.record;
    if (position) *position = hit.position;
    return 1;
}

int CTxtWnd::ScrollGridBy(int rows, int chars) {
    const int oldH = layout_.hScroll();
    const int oldV = layout_.vScroll();
    // When layout_ reports no movement, nothing is synced, redrawn or announced, and 0 is
    // returned.
    if (!layout_.scrollBy(rows, chars)) return 0;
    syncScrollBars();
    if (layout_.hScroll() != oldH && onHorizontalScroll)
        onHorizontalScroll((oldH - layout_.hScroll()) * layout_.charWidth());
    // The record column gets the new first visible record, which Relabel turns into its labels.
    if (layout_.vScroll() != oldV && onVerticalScroll) onVerticalScroll(layout_.vScroll());
    placeEditor();  // the editor stays over its cell
    viewport()->update();
    return 1;
}

void CTxtWnd::scrollContentsBy(int, int) {
    // The scroll bars moved (mouse, wheel, keys on the bar): follow them.
    if (syncing_) return;
    // The bars' new values are turned into row and character deltas from layout_'s own positions.
    ScrollGridBy(verticalScrollBar()->value() - layout_.vScroll(),
                 horizontalScrollBar()->value() - layout_.hScroll());
}

void CTxtWnd::EnsureCaretVisible() {
    const auto d = layout_.scrollToShow(cur_.record, cur_.field, cur_.position, viewport()->width(),
                                        viewport()->height());
    // scrollToShow returns the rows and characters to scroll; zero on both means the caret is
    // already in view.
    if (d.x || d.y) ScrollGridBy(d.y, d.x);
}

void CTxtWnd::PlaceCaret() {
    viewport()->update();
}

void CTxtWnd::SetCursor(int record, int field, int position) {
    // With an empty document the cursor is left as it is, because there is no cell to clamp it to.
    if (!doc_ || doc_->GetRecordCount() == 0 || doc_->GetFieldCount() == 0) return;
    cur_.record = std::clamp(record, 0, doc_->GetRecordCount() - 1);
    cur_.field = std::clamp(field, 0, doc_->GetFieldCount() - 1);
    // The position may equal the field width, one past the last character.
    cur_.position = std::clamp(position, 0, doc_->GetFieldWidth(cur_.field));
    viewport()->update();
}

void CTxtWnd::SetHighlightMode(int mode) {
    highlight_ = mode;
    viewport()->update();
}

void CTxtWnd::SetSelection(int anchor, int end) {
    // A negative anchor or end clears the selection; otherwise the selection is tied to the
    // current cell.
    if (anchor < 0 || end < 0) {
        pgmedit::GridCursor::clearSelection(cur_);
    } else {
        cur_.selActive = true;
        cur_.selRecord = cur_.record;
        cur_.selField = cur_.field;
        cur_.anchor = anchor;
        cur_.end = end;
    }
    viewport()->update();
}

void CTxtWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect clip = event->rect();
    painter.fillRect(clip, palette().color(QPalette::Base));
    if (!doc_) return;
    painter.setFont(pgmedit::ui::editorFont());
    const int rh = layout_.rowHeight();
    // The painted records follow from the clip rectangle. Example: vScroll 10, clip top 45 and
    // 20-pixel rows give first record 10 + 46/20 = 12, drawn at row 2.
    const int first = std::max(0, layout_.vScroll() + (clip.top() + 1) / rh);
    const int end = std::min(doc_->GetRecordCount(), layout_.vScroll() + (clip.bottom() + rh) / rh);
    int row = (clip.top() + 1) / rh;
    for (int r = first; r < end; ++r, ++row) DrawRecordLine(painter, r, row);

    // With no records or fields there is no cursor cell to frame.
    if (doc_->GetRecordCount() == 0 || doc_->GetFieldCount() == 0) return;
    const auto cell = GetCellRect(cur_.record, cur_.field);
    // The caret bar shows only while the grid itself has focus and no editor covers the cell;
    // focus events set caretShown_.
    if (caretShown_ && hasFocus() && !editor_) {
        const auto p = GetCaretPoint(cur_.record, cur_.field, cur_.position);
        painter.fillRect(QRect(p.x, p.y, 2, rh - 4), palette().color(QPalette::Text));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A record highlight frames the whole line from x 0; otherwise only the current cell is
    // framed.
    const auto frame = highlight_ == kRecordHighlight
                           ? pgmedit::GridRect{0, cell.top, layout_.lineWidth(), cell.bottom}
                           : cell;
    painter.drawRect(QRect(frame.left, frame.top, frame.width() - 1, frame.height() - 1));
}

void CTxtWnd::DrawRecordLine(QPainter& painter, int record, int row) {
    const int cw = layout_.charWidth();
    const int rh = layout_.rowHeight();
    const int top = row * rh + 2;
    const QFontMetrics fm(painter.font());
    const int baseline = top + fm.ascent();
    const QPalette& pal = palette();
    const bool wholeRow = highlight_ == kRecordHighlight && record == cur_.record;
    if (wholeRow)
        painter.fillRect(QRect(-layout_.hScroll() * cw, row * rh, layout_.lineWidth(), rh),
                         pal.color(QPalette::Highlight));
    painter.setPen(pal.color(wholeRow ? QPalette::HighlightedText : QPalette::Text));

    std::string text;
    for (int f = 0; f < doc_->GetFieldCount(); ++f) {
        const int x = layout_.textX(f);
        const int w = layout_.fieldWidth(f);
        doc_->GetFieldText(record, f, text);
        const QString qtext = shown(text);
        const bool current = record == cur_.record && f == cur_.field;
        // "Copy field" shows through its selection of the whole field; once
        // a click has cleared that selection nothing is lit any more.
        const bool selected = current && pgmedit::GridCursor::hasSelection(cur_);
        // Cells without a selection are drawn in one plain pass.
        if (!selected) {
            painter.drawText(x, baseline, qtext);
            continue;
        }
        // The selection ends are ordered and clamped to the field width, so a drag backwards or
        // past the end still lights whole cells.
        const int a = std::clamp(std::min(cur_.anchor, cur_.end), 0, w);
        const int b = std::clamp(std::max(cur_.anchor, cur_.end), 0, w);
        // Normal text first, then the selected characters over it, drawn
        // opaque in the highlight colours and clipped to their cells.
        const QRect lit(x + a * cw, top, (b - a) * cw, rh - 4);
        painter.drawText(x, baseline, qtext);
        painter.save();
        painter.setClipRect(lit);
        painter.fillRect(lit, pal.color(QPalette::Highlight));
        painter.setPen(pal.color(QPalette::HighlightedText));
        painter.drawText(x, baseline, qtext);
        painter.restore();
    }
}

// --- Helpers -----------------------------------------------------------------

void CTxtWnd::placeEditor() {
    if (!editor_) return;
    // The cell grown by 2 pixels up and down for a decimal field, by 1 for
    // the others.
    const auto cell = GetCellRect(editRecord_, editField_);
    // The editor is grown beyond the cell so that its border does not cover the cell's text.
    const int grow = pgmedit::isDecimalType(doc_->GetFieldType(editField_)) ? 2 : 1;
    editor_->setGeometry(QRect(cell.left, cell.top - grow, cell.width(), cell.height() + 2 * grow));
}

bool CTxtWnd::opensEditorWithoutText(int key) {
    // Keys with no character that open the editor all the same: the
    // function keys F1 to F24 (key codes 0x70 to 0x87), except F10, which
    // works the menu bar, and those whose code is a lead byte of a
    // double-byte character in the system code page (F18 and above in
    // code page 932).
    if (key < Qt::Key_F1 || key > Qt::Key_F24) return false;
    const int n = key - Qt::Key_F1 + 1;
    return n != 10 && !platform::codepage::isLeadByte(static_cast<unsigned char>(0x6F + n));
}

pgmedit::GridCursor CTxtWnd::makeCursor() const {
    std::vector<int> widths;
    for (int f = 0; f < layout_.fieldCount(); ++f) widths.push_back(layout_.fieldWidth(f));
    // A fresh GridCursor is built for each use from the current widths and record count, and it
    // reads field text from the document only when it needs it.
    return pgmedit::GridCursor(
        std::move(widths), doc_ ? doc_->GetRecordCount() : 0,
        [this](int r, int f, std::string& out) { doc_->GetFieldText(r, f, out); });
}

int CTxtWnd::pageRows() const {
    // At least one row, even when the viewport is shorter than a row.
    return std::max(1, viewport()->height() / layout_.rowHeight());
}

void CTxtWnd::invalidateCell(int record, int field) {
    if (field < 0 || field >= layout_.fieldCount()) return;
    const auto c = GetCellRect(record, field);
    // The 2-pixel margin also repaints the cell frame and the grown editor area around the cell.
    viewport()->update(QRect(c.left - 2, c.top - 2, c.width() + 4, c.height() + 4));
}

void CTxtWnd::invalidateRow(int record) {
    viewport()->update(
        QRect(0, layout_.rowY(record) - 2, viewport()->width(), layout_.rowHeight() + 4));
}

void CTxtWnd::stateChanged() {
    if (onStateChanged) onStateChanged();
}

void CTxtWnd::showCell(int record, int field) {
    // Both the old and the new cursor cells are invalidated, so the frame moves without leaving a
    // trace.
    invalidateCurrent();
    SetCursor(record, field, 0);
    pgmedit::GridCursor::clearSelection(cur_);
    EnsureCaretVisible();
    invalidateCurrent();
}

void CTxtWnd::storeValue(int record, int field, const std::string& text) {
    // Stores through the history rather than the document directly, so the change can be undone.
    history_->setFieldText(record, field, text);
    invalidateCell(record, field);
    stateChanged();
}

bool CTxtWnd::openEditorOrComplain() {
    EnsureCaretVisible();
    if (BeginEdit()) return true;
    // A field the document marks as not editable gets a message instead of an editor.
    pgmedit::ui::showStringMessage(this, pgmedit::kIdsCannotEditField);
    return false;
}

void CTxtWnd::endRecordHighlight() {
    if (highlight_ != kRecordHighlight) return;
    // The row is repainted before the mode is cleared, so its highlight fill disappears.
    invalidateRow(cur_.record);
    highlight_ = kNoHighlight;
}

// --- Keyboard navigation ------------------------------------------------------

int CTxtWnd::MoveCursor(int key, Qt::KeyboardModifiers modifiers) {
    // Keys that are not listed below reach the cursor as NavKey::Other.
    if (!doc_) return 0;
    const bool shift = modifiers & Qt::ShiftModifier;
    pgmedit::NavKey nav = pgmedit::NavKey::Other;
    switch (key) {
        case Qt::Key_Tab:
            // Shift+Tab may arrive as Key_Tab with Shift or as Key_Backtab; both become BackTab.
            nav = shift ? pgmedit::NavKey::BackTab : pgmedit::NavKey::Tab;
            break;
        case Qt::Key_Backtab:
            nav = pgmedit::NavKey::BackTab;
            break;
        case Qt::Key_PageUp:
            nav = pgmedit::NavKey::PageUp;
            break;
        case Qt::Key_PageDown:
            nav = pgmedit::NavKey::PageDown;
            break;
        case Qt::Key_End:
            nav = pgmedit::NavKey::End;
            break;
        case Qt::Key_Home:
            nav = pgmedit::NavKey::Home;
            break;
        case Qt::Key_Left:
            nav = pgmedit::NavKey::Left;
            break;
        case Qt::Key_Right:
            nav = pgmedit::NavKey::Right;
            break;
        case Qt::Key_Up:
            nav = pgmedit::NavKey::Up;
            break;
        case Qt::Key_Down:
            nav = pgmedit::NavKey::Down;
            break;
        default:
            break;
    }
    const int oldRecord = cur_.record;
    const int oldField = cur_.field;
    // Shift extends the selection, and pageRows sets how far PageUp and PageDown go.
    const auto result = makeCursor().move(cur_, nav, shift, pageRows());
    if (!result.moved) {
        // The caller already invalidated the current cell, so only that cell is repainted when
        // nothing moved.
        invalidateCurrent();
        return 0;
    }
    // Repaints the old cell so its frame disappears, and scrolls so the new cell is in view.
    invalidateCell(oldRecord, oldField);
    EnsureCaretVisible();
    invalidateCurrent();
    return 1;
}

void CTxtWnd::keyPressEvent(QKeyEvent* event) {
    if (!doc_ || doc_->GetRecordCount() == 0 || doc_->GetFieldCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    invalidateCurrent();
    if (editor_) {
        // Keys reaching the grid while editing belong to the editor.
        QApplication::sendEvent(editor_, event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Insert) {
        // The grid's own overwrite mode is what a new editor starts with.
        overwrite_ = overwrite_ ? 0 : 1;
        stateChanged();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        openEditorOrComplain();
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool printable = plain && !text.isEmpty() && text.at(0).isPrint();
    if (printable) {
        // Typing on a cell opens the editor with that character.
        if (openEditorOrComplain()) QApplication::sendEvent(editor_, event);
        return;
    }
    if (plain && opensEditorWithoutText(key)) {
        openEditorOrComplain();
        return;
    }
    // A key the cursor cannot follow changes nothing: the scroll area's own
    // arrow and page keys must not scroll the grid under the cursor.
    MoveCursor(key, event->modifiers());
    // Every remaining key is accepted whether or not the cursor moved.
    event->accept();
}

// --- In-place editing ---------------------------------------------------------

int CTxtWnd::BeginEdit() {
    // Returns 1 if an editor is already open, and 0 without a document or records.
    if (!doc_ || editor_ || doc_->GetRecordCount() == 0) return editor_ ? 1 : 0;
    const int field = cur_.field;
    if (!doc_->IsFieldEditable(field)) return 0;
    const int type = doc_->GetFieldType(field);
    const int width = doc_->GetFieldWidth(field);
    const auto cell = GetCellRect(cur_.record, field);
    std::string text;
    doc_->GetFieldText(cur_.record, field, text);
    int caret = cur_.position;
    if (pgmedit::isDecimalType(type)) {
        // Leading zeros are dropped and the caret shifts by the number dropped. Example: width 6
        // with "000120" and the caret at 4 on the '2' gives "120" with the caret at 4 - 3 = 1,
        // still on the '2'. A caret inside the zeros goes to 0.
        StripLeadingZeros(text);
        // The same digit stays under the caret.
        const int shift = width - static_cast<int>(text.size());
        caret = shift < caret ? caret - shift : 0;
    } else if (pgmedit::isTextType(type)) {
        TrimTrailingBlanks(text);
    }
    // The last argument is the text's x offset inside the cell, so the editor's characters line up
    // with the grid's.
    editor_ = new CCaret(*this, viewport(), type, width, layout_.textX(field) - cell.left);
    editRecord_ = cur_.record;
    editField_ = field;
    placeEditor();
    editor_->Buffer().setText(text, caret);
    // The grid's mode is saved so that EndEdit can put it back; Insert in the editor flips this
    // saved copy too.
    editSavedOverwrite_ = overwrite_ != 0;
    editor_->Buffer().setOverwrite(overwrite_ != 0);
    editor_->show();
    editor_->setFocus();
    // The document is marked modified as soon as an editor opens, before any character is typed.
    doc_->SetModifiedFlag(true);
    stateChanged();
    return 1;
}

int CTxtWnd::CommitEdit(std::string& text) {
    if (!editor_) return 1;
    // The stored text is what committedText makes of the editor's text, so it can differ from what
    // was typed; the caller gets it back in text.
    text = pgmedit::committedText(*doc_, editRecord_, editField_, editor_->Text(), true);
    storeValue(editRecord_, editField_, text);
    return 1;
}

void CTxtWnd::EndEdit(bool commit) {
    if (!editor_) return;
    if (commit) {
        std::string stored;
        CommitEdit(stored);
    }
    CCaret* editor = editor_;
    // editor_ is cleared before anything else, so calls made from here see no open editor.
    editor_ = nullptr;
    const int type = doc_->GetFieldType(editField_);
    if (pgmedit::isTextType(type) || pgmedit::isDecimalType(type))
        overwrite_ = editSavedOverwrite_ ? 1 : 0;
    // The start of the editor's selection becomes the grid's caret position
    // as it stands (for a decimal field too, whose editor shows the value
    // without its leading zeros).
    int position = editor->Buffer().selectionStart();
    // The position is carried over only if the cursor is still on the edited cell.
    if (cur_.record == editRecord_ && cur_.field == editField_) {
        std::string stored;
        doc_->GetFieldText(editRecord_, editField_, stored);
        // The position is clamped to the stored text and stepped back off a trail byte, so the
        // grid caret never splits a double-byte character.
        position = std::clamp(position, 0, static_cast<int>(stored.size()));
        if (pgmedit::isTrailByteAt(stored, static_cast<std::size_t>(position))) --position;
        cur_.position = position;
    }
    const bool hadFocus = editor->hasFocus();
    // The editor may be closing from inside its own key handler: it goes
    // when that handler has returned.
    editor->hide();
    editor->deleteLater();
    // The grid takes the focus back only if the editor held it, so a focus that went elsewhere is
    // left alone.
    if (hadFocus) setFocus();
    invalidateCell(editRecord_, editField_);
    viewport()->update();
    stateChanged();
}

std::pair<int, int> CTxtWnd::EditorSelection() const {
    if (!editor_) return {0, 0};
    // Returns the anchor first and the caret second, the order SetEditorSelection expects.
    return {editor_->Buffer().anchor(), editor_->Buffer().caret()};
}

void CTxtWnd::SetEditorSelection(std::pair<int, int> selection) {
    if (!editor_) return;
    // Placing the caret at the anchor and then extending rebuilds the selection with its direction
    // kept.
    editor_->Buffer().setCaret(selection.first);
    editor_->Buffer().extendTo(selection.second);
    editor_->update();
}

void CTxtWnd::CancelEdit() {
    EndEdit(false);
}

void CTxtWnd::OnEditorEnter() {
    EndEdit(true);
    // After Enter the cursor moves down one record at position 0, except on the last record.
    if (cur_.record < doc_->GetRecordCount() - 1) {
        invalidateCurrent();
        cur_.record += 1;
        cur_.position = 0;
        pgmedit::GridCursor::clearSelection(cur_);
        EnsureCaretVisible();
    }
    invalidateCurrent();
}

void CTxtWnd::OnEditorUpDown(int key) {
    EndEdit(true);
    // The value is stored first, and then the key moves the cursor as it would in the grid.
    MoveCursor(key);
}

void CTxtWnd::OnEditorInsert() {
    if (!editor_) return;
    editor_->Buffer().setOverwrite(!editor_->Buffer().overwrite());
    // The saved copy flips with the editor, so the grid keeps the toggled mode after the editor
    // closes.
    editSavedOverwrite_ = !editSavedOverwrite_;
}

void CTxtWnd::OnEditorChanged() {
    // Nothing is stored while typing; the grid only follows the editor.
}

// --- Undo and redo --------------------------------------------------------------

bool CTxtWnd::CanUndo() const {
    // Undo is offered while an editor is open, because Undo first stores the open value and then
    // undoes the latest change.
    return history_ && (history_->canUndo() || editor_);
}

bool CTxtWnd::CanRedo() const {
    return history_ && history_->canRedo() && !editor_;
}

void CTxtWnd::Undo() {
    if (!history_) return;
    EndEdit(true);
    int record = 0, field = 0;
    // showCell moves the cursor to the changed cell and scrolls it into view.
    if (history_->undo(record, field)) showCell(record, field);
    stateChanged();
}

void CTxtWnd::Redo() {
    if (!history_) return;
    EndEdit(true);
    int record = 0, field = 0;
    if (history_->redo(record, field)) showCell(record, field);
    stateChanged();
}

void CTxtWnd::MarkSaved() {
    if (history_) history_->markSaved();
    stateChanged();
}

// --- Mouse ------------------------------------------------------------------------

void CTxtWnd::mousePressEvent(QMouseEvent* event) {
    if (!doc_ || doc_->GetRecordCount() == 0) return;
    if (event->button() == Qt::RightButton) {
        // A right click stores any open value, ends a record highlight and moves the cursor to the
        // clicked character.
        EndEdit(true);
        endRecordHighlight();
        invalidateCurrent();
        int f = 0, r = 0, p = 0;
        if (HitTestCell(event->position().toPoint(), &f, &r, &p) && r < doc_->GetRecordCount()) {
            cur_.record = r;
            cur_.field = f;
            // wholeCharPosition puts the hit position on a whole character, so the cursor never
            // lands inside a double-byte character.
            cur_.position = makeCursor().wholeCharPosition(r, f, p, false);
            pgmedit::GridCursor::clearSelection(cur_);
            invalidateCurrent();
            // The paste this press starts belongs to the clipboard; here
            // the press only ends the field highlight and the pending paste.
            if (highlight_ == kFieldHighlight) highlight_ = kNoHighlight;
            recordPastePending_ = 0;
            viewport()->update();
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // A left click ends a record highlight, or drops the selection that Copy field made.
    if (highlight_ == kRecordHighlight) {
        endRecordHighlight();
    } else if (highlight_ == kFieldHighlight) {
        pgmedit::GridCursor::clearSelection(cur_);
    }
    invalidateCurrent();
    int f = 0, r = 0, p = 0;
    if (!HitTestCell(event->position().toPoint(), &f, &r, &p) || r >= doc_->GetRecordCount())
        return;
    // A press inside the current selection changes nothing, so the selection stays.
    if (cur_.selActive && r == cur_.selRecord && f == cur_.selField && cur_.anchor >= 0 &&
        cur_.end >= 0 && p >= std::min(cur_.anchor, cur_.end) &&
        p <= std::max(cur_.anchor, cur_.end))
        return;
    pgmedit::GridCursor::clearSelection(cur_);
    EndEdit(true);
    cur_.record = r;
    cur_.field = f;
    cur_.position = makeCursor().wholeCharPosition(r, f, p, false);
    // The selection is tied to this cell, but its anchor is only set by the first drag.
    cur_.selActive = true;
    cur_.selRecord = r;
    cur_.selField = f;
    // Only while capturing_ is set do mouse moves extend the selection, and the release clears it.
    capturing_ = true;
    invalidateCurrent();
}

void CTxtWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!capturing_) return;
    int f = 0, r = 0, p = 0;
    if (!HitTestCell(event->position().toPoint(), &f, &r, &p)) return;
    if (r != cur_.selRecord || f != cur_.selField) return;
    // The first move inside the cell fixes the anchor at the press position.
    if (cur_.anchor < 0) cur_.anchor = cur_.position;
    // A hit inside a double-byte character keeps the previous position, so the end never splits a
    // character.
    if (p != cur_.position && makeCursor().wholeCharPosition(r, f, p, false) != p)
        p = cur_.position;
    cur_.end = p;
    if (cur_.anchor == cur_.end) {
        // Dragging back onto the anchor leaves an end of -1, which means no selection.
        cur_.end = -1;
        cur_.position = cur_.anchor;
    } else {
        cur_.position = cur_.end;
    }
    invalidateCurrent();
}

void CTxtWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (!doc_ || doc_->GetRecordCount() == 0 || event->button() != Qt::LeftButton) return;
    capturing_ = false;
    // A drag that selected characters does not open the editor.
    if (cur_.selActive && cur_.end >= 0) return;
    // A plain click opens the editor at the clicked character; a click
    // beside every cell (the row's leading blank) opens it where the cursor
    // stands.
    pgmedit::GridCursor::clearSelection(cur_);
    if (!editor_) openEditorOrComplain();
}

void CTxtWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!doc_ || event->button() != Qt::LeftButton) return;
    int f = 0, r = 0, p = 0;
    // The hit result is not used; only the current cell is repainted.
    HitTestCell(event->position().toPoint(), &f, &r, &p);
    invalidateCurrent();
    // With a selection the search dialog would open; it is not there yet.
    if (pgmedit::GridCursor::hasSelection(cur_)) return;
    if (!editor_) openEditorOrComplain();
}

// --- Context menu -------------------------------------------------------------------

QMenu* CTxtWnd::CreateContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("gridMenu"));
    QAction* field = menu->addAction(QStringLiteral("Copy field"), this, [this] { OnCopyField(); });
    field->setProperty("cmdId", kCmdCopyField);
    QAction* record =
        menu->addAction(QStringLiteral("Copy record"), this, [this] { OnCopyRecord(); });
    record->setProperty("cmdId", kCmdCopyRecord);
    return menu;
}

void CTxtWnd::contextMenuEvent(QContextMenuEvent* event) {
    // No menu while a field or record highlight is showing, or for a press outside the viewport,
    // such as on a scroll bar.
    if (highlight_ != kNoHighlight || !doc_ || !viewport()->rect().contains(event->pos())) return;
    std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

void CTxtWnd::OnCopyField() {
    recordPastePending_ = 0;
    cur_.selActive = true;
    cur_.selRecord = cur_.record;
    cur_.selField = cur_.field;
    cur_.anchor = 0;
    // The selection covers the whole field, from 0 to its width.
    cur_.end = doc_->GetFieldWidth(cur_.field);
    invalidateCurrent();
    // The field highlight lasts until the next left or right press.
    highlight_ = kFieldHighlight;
}

void CTxtWnd::OnCopyRecord() {
    highlight_ = kRecordHighlight;
    // The record highlight and the pending record paste last until a press or a new grid start
    // ends them.
    recordPastePending_ = 1;
    invalidateRow(cur_.record);
}

// --- Focus ------------------------------------------------------------------------------

void CTxtWnd::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (editor_) {
        // The focus came back while a barcode value was being edited: it
        // is stored with its E padding now.
        if (doc_->IsBarCodeField(editField_)) {
            std::string stored;
            // The open barcode value is stored at once while the editor stays open.
            CommitEdit(stored);
        }
        editor_->setFocus();
    }
    // The caret is shown again and the current cell repainted; focusOutEvent hides it the same
    // way.
    caretShown_ = true;
    invalidateCurrent();
}

void CTxtWnd::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caretShown_ = false;
    invalidateCurrent();
}
