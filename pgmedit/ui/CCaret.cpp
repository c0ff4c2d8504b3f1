#include "CCaret.h"

#include "CTxtWnd.h"
#include "EditBufferActions.h"
#include "EditorFont.h"
#include "Messages.h"

#include "pgmedit/FieldRules.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <memory>

using pgmedit::FieldEditBuffer;
using pgmedit::ui::CodePageChar;
using pgmedit::ui::codePageChars;
using pgmedit::ui::createEditMenu;

namespace {

QString shown(std::string_view bytes) {
    return QString::fromStdU16String(platform::codepage::toUtf16(bytes));
}

}  // namespace

CCaret::CCaret(CTxtWnd& grid, QWidget* parent, int type, int width, int textLeft)
    : QWidget(parent), grid_(grid), buffer_(type, width), textLeft_(textLeft) {
    setObjectName(QStringLiteral("caret"));
    setProperty("ctrlId", kCtrlId);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFont(pgmedit::ui::editorFont());
    setCursor(Qt::IBeamCursor);
}

int CCaret::TextOrigin() const {
    const int cw = grid_.Layout().charWidth();
    const int len = static_cast<int>(buffer_.text().size());
    const int w = buffer_.width();
    int x = textLeft_;
    // Decimal and hexadecimal values stand right-aligned like the stored
    // value; a value longer than the field moves left so the caret stays
    // in sight.
    if (!pgmedit::isTextType(buffer_.type()) && len < w)
        x += (w - len) * cw;
    else if (len > w)
        x -= std::max(0, buffer_.caret() - w) * cw;
    if (x + buffer_.caret() * cw > width() - 3) x -= x + buffer_.caret() * cw - (width() - 3);
    return x;
}

bool CCaret::event(QEvent* e) {
    // Tab would move the focus out of the editor: the grid owns Tab.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void CCaret::changed() {
    update();
    grid_.OnEditorChanged();
}

void CCaret::typeText(const QString& text) {
    int beeps = 0;
    for (const CodePageChar& c : codePageChars(text)) {
        if (!c.held) {
            beeps = std::max(beeps, 1);
        } else if (!buffer_.typeChar(c.bytes)) {
            // Outside text fields a double-byte character is refused byte by
            // byte: its first byte beeps and so does the second.
            const bool twoBytes = c.bytes.size() == 2 && !pgmedit::isTextType(buffer_.type());
            beeps = std::max(beeps, twoBytes ? 2 : 1);
        }
    }
    for (int b = 0; b < beeps; ++b) pgmedit::ui::beep();
    changed();
}

void CCaret::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text (an input method) arrives here instead of as keys.
    if (!event->commitString().isEmpty()) typeText(event->commitString());
    event->accept();
}

int CCaret::positionAt(int x) const {
    const int cw = std::max(1, grid_.Layout().charWidth());
    const int offset = x - TextOrigin();
    return offset <= 0 ? 0 : (offset + cw / 2) / cw;
}

void CCaret::mousePressEvent(QMouseEvent* event) {
    // Clicks on the editor stay in it, as in any edit control: the left
    // button places the caret (Shift extends the selection), the right
    // button opens the editor's own menu.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    const int position = positionAt(static_cast<int>(event->position().x()));
    if (event->modifiers() & Qt::ShiftModifier)
        buffer_.extendTo(position);
    else
        buffer_.setCaret(position);
    changed();
}

void CCaret::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!dragging_) return;
    buffer_.extendTo(positionAt(static_cast<int>(event->position().x())));
    changed();
}

void CCaret::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void CCaret::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // The word under the pointer: the run of characters between blanks.
    const std::string& t = buffer_.text();
    const int size = static_cast<int>(t.size());
    const int at = std::min(positionAt(static_cast<int>(event->position().x())), size);
    int start = 0;
    for (int i = 0; i < at;) {
        const int n = FieldEditBuffer::charLength(t, i);
        if (t[static_cast<std::size_t>(i)] == ' ' && i + n <= at) start = i + n;
        i += n;
    }
    int end = start;
    while (end < size && t[static_cast<std::size_t>(end)] != ' ')
        end += FieldEditBuffer::charLength(t, end);
    buffer_.setCaret(start);
    buffer_.extendTo(end);
    changed();
}

QMenu* CCaret::CreateEditMenu() {
    return createEditMenu(
        this, buffer_, QStringLiteral("editorMenu"), [this] { pasteClipboard(); },
        [this] { changed(); });
}

void CCaret::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    QPointer<CCaret> self(this);
    std::unique_ptr<QMenu> menu(CreateEditMenu());
    menu->exec(event->globalPos());
    // The menu may have ended editing (the editor is then on its way out).
    if (!self) menu.release();
}

void CCaret::pasteClipboard() {
    pgmedit::ui::pasteClipboard(buffer_);
    changed();
}

void CCaret::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
            grid_.CancelEdit();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            grid_.OnEditorEnter();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid_.OnEditorUpDown(event->key());
            return;
        case Qt::Key_Insert:
            grid_.OnEditorInsert();
            return;
        case Qt::Key_Left:
            buffer_.moveCaret(FieldEditBuffer::Move::Left, shift);
            return changed();
        case Qt::Key_Right:
            buffer_.moveCaret(FieldEditBuffer::Move::Right, shift);
            return changed();
        case Qt::Key_Home:
            buffer_.moveCaret(FieldEditBuffer::Move::Home, shift);
            return changed();
        case Qt::Key_End:
            buffer_.moveCaret(FieldEditBuffer::Move::End, shift);
            return changed();
        case Qt::Key_Backspace:
            buffer_.backspace();
            return changed();
        case Qt::Key_Delete:
            buffer_.deleteForward();
            return changed();
        default:
            break;
    }
    if (event->matches(QKeySequence::Paste)) return pasteClipboard();
    if (event->matches(QKeySequence::SelectAll)) {
        buffer_.selectAll();
        return changed();
    }
    // Every other key stays here: the grid hands its keys to the editor.
    event->accept();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return;
    typeText(text);
}

void CCaret::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    p.setFont(font());
    const int cw = grid_.Layout().charWidth();
    const int lh = grid_.Layout().lineHeight();
    const int top = (height() - lh) / 2;
    const int baseline = top + QFontMetrics(font()).ascent();
    const int x0 = TextOrigin();
    const std::string& t = buffer_.text();
    const int a = buffer_.selectionStart();
    const int b = buffer_.selectionEnd();
    if (a != b)
        p.fillRect(QRect(x0 + a * cw, top, (b - a) * cw, lh), pal.color(QPalette::Highlight));
    // One character at a time at its byte column, as the grid lays it out.
    for (int i = 0; i < static_cast<int>(t.size());) {
        const int n = FieldEditBuffer::charLength(t, i);
        const bool lit = i >= a && i < b;
        p.setPen(pal.color(lit ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(x0 + i * cw, baseline, shown(std::string_view(t).substr(i, n)));
        i += n;
    }
    if (hasFocus())
        p.fillRect(QRect(x0 + buffer_.caret() * cw, top, 2, lh), pal.color(QPalette::Text));
}
