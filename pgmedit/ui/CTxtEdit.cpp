/*
 * Implements the one-line field value control. The text, caret, selection and overwrite mode all
 * live in a FieldEditBuffer; this widget only turns Qt events into buffer calls and paints the
 * result. Typed keys and committed input-method text are first converted to code-page characters,
 * and any character the buffer refuses makes a beep. Painting puts each character on a fixed grid
 * of charWidth cells starting 3 pixels in, and mouse clicks use the same arithmetic to find the
 * caret position.
 */
#include "CTxtEdit.h"

#include "EditBufferActions.h"
#include "EditorFont.h"
#include "Messages.h"

#include "platform/codepage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

using pgmedit::FieldEditBuffer;
using pgmedit::ui::CodePageChar;
using pgmedit::ui::codePageChars;
using pgmedit::ui::createEditMenu;

// The buffer starts as type 2 with width 0 until SetTypeWidth gives it the field's own type and
// width.
CTxtEdit::CTxtEdit(QWidget* parent)
    : QWidget(parent), buffer_(2, 0, FieldEditBuffer::Mode::Dialog) {
    setObjectName(QStringLiteral("txtEdit"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFont(pgmedit::ui::editorFont());
    setCursor(Qt::IBeamCursor);
}

void CTxtEdit::SetTypeWidth(int type, int width) {
    const bool overwrite = buffer_.overwrite();
    std::string text = buffer_.text();
    // A new buffer is built for the new rules; only the overwrite mode and the text are carried
    // over, and the caret goes back to 0.
    buffer_ = FieldEditBuffer(type, width, FieldEditBuffer::Mode::Dialog);
    buffer_.setOverwrite(overwrite);
    buffer_.setText(std::move(text), 0);
    update();
}

void CTxtEdit::SetBitMasks(std::vector<std::string> masks, std::vector<int> flags) {
    buffer_.setBitMasks(std::move(masks), std::move(flags));
}

void CTxtEdit::SetText(const std::string& text) {
    buffer_.setText(text, 0);
    update();
}

QSize CTxtEdit::sizeHint() const {
    const auto m = pgmedit::ui::measure(font());
    // The width allows one spare cell beyond the field (at least one cell). Example: width 8 with
    // 10-pixel characters gives (8 + 1) * 10 + 4 = 94 pixels.
    return {(std::max(buffer_.width(), 1) + 1) * m.charWidth + 4, m.lineHeight + 6};
}

void CTxtEdit::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    bool handled = true;
    switch (event->key()) {
        case Qt::Key_Insert:
            buffer_.setOverwrite(!buffer_.overwrite());
            // The insert flag flips each time the overwrite mode does, but it is stored apart and
            // read through GetInsertFlag, so the two only stay matched if the caller sets them
            // that way.
            insertFlag_ = insertFlag_ ? 0 : 1;
            break;
        case Qt::Key_Left:
            buffer_.moveCaret(FieldEditBuffer::Move::Left, shift);
            break;
        case Qt::Key_Right:
            buffer_.moveCaret(FieldEditBuffer::Move::Right, shift);
            break;
        case Qt::Key_Home:
            buffer_.moveCaret(FieldEditBuffer::Move::Home, shift);
            break;
        case Qt::Key_End:
            buffer_.moveCaret(FieldEditBuffer::Move::End, shift);
            break;
        case Qt::Key_Backspace:
            buffer_.backspace();  // swallowed in a bit field
            break;
        case Qt::Key_Delete:
            buffer_.deleteForward();
            break;
        default:
            handled = false;
    }
    // Paste is tested only after the switch has not taken the key, so Insert, the arrow keys and
    // the deleting keys never count as a paste.
    if (!handled && event->matches(QKeySequence::Paste)) {
        // Ctrl+V is a character to this control: a bit field drops it
        // silently; the others drop the selection first, as for any
        // character, and paste at the caret.
        if (buffer_.type() != 4) {
            // Setting the caret to where it already stands collapses the selection without moving
            // the caret.
            buffer_.setCaret(buffer_.caret());
            pasteClipboard();
        }
        handled = true;
    }
    const QString text = event->text();
    // Only printable text with no Ctrl or Alt is typed. Anything else goes to QWidget, which
    // passes it on to the parent dialog.
    if (!handled && !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeText(text);
        handled = true;
    }
    if (!handled) {
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void CTxtEdit::typeText(const QString& text) {
    bool rejected = false;
    for (const CodePageChar& c : codePageChars(text))
        if (!c.held || !buffer_.typeChar(c.bytes)) rejected = true;
    if (rejected) pgmedit::ui::beep();
}

void CTxtEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text (an input method) arrives here instead of as keys.
    if (!event->commitString().isEmpty()) {
        typeText(event->commitString());
        update();
    }
    event->accept();
}

void CTxtEdit::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // A click puts the caret on the character under it.
    const int cw = std::max(1, pgmedit::ui::measure(font()).charWidth);
    // Subtracting the 3-pixel inset and adding half a cell rounds to the nearest character
    // boundary. With charWidth 10, a click at x 17 gives (17 - 3 + 5) / 10 = 1.
    buffer_.setCaret(std::max(0, static_cast<int>(event->position().x()) - 3 + cw / 2) / cw);
    setFocus();
    update();
}

QMenu* CTxtEdit::CreateEditMenu() {
    return createEditMenu(
        this, buffer_, QStringLiteral("txtEditMenu"),
        [this] {
            pasteClipboard();
            update();
        },
        [this] { update(); });
}

void CTxtEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A bit field swallows the right button: no edit menu there.
    if (buffer_.type() == 4) return;
    std::unique_ptr<QMenu> menu(CreateEditMenu());
    menu->exec(event->globalPos());
}

void CTxtEdit::pasteClipboard() {
    pgmedit::ui::pasteClipboard(buffer_);
}

void CTxtEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(isEnabled() ? QPalette::Base : QPalette::Window));
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    const auto m = pgmedit::ui::measure(font());
    // The text line is centred vertically, and the selection, text and caret all share this top.
    const int top = (height() - m.lineHeight) / 2;
    const int baseline = top + QFontMetrics(font()).ascent();
    const std::string& t = buffer_.text();
    const int a = buffer_.selectionStart();
    const int b = buffer_.selectionEnd();
    if (a != b)
        p.fillRect(QRect(3 + a * m.charWidth, top, (b - a) * m.charWidth, m.lineHeight),
                   pal.color(QPalette::Highlight));
    for (int i = 0; i < static_cast<int>(t.size());) {
        // charLength steps over a whole multi-byte character, so a double-byte character is
        // converted and drawn in one piece at the cell of its first byte.
        const int n = FieldEditBuffer::charLength(t, i);
        p.setPen(pal.color(i >= a && i < b ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(3 + i * m.charWidth, baseline,
                   QString::fromStdU16String(
                       platform::codepage::toUtf16(std::string_view(t).substr(i, n))));
        i += n;
    }
    // The caret is a 2-pixel bar at its character cell, drawn only while the control has focus.
    if (hasFocus())
        p.fillRect(QRect(3 + buffer_.caret() * m.charWidth, top, 2, m.lineHeight),
                   pal.color(QPalette::Text));
}
