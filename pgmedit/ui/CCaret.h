#pragma once

// The in-place editor laid over the grid's current cell. It paints the
// value being edited byte column by byte column in the editor's font, so
// every character sits where the grid shows it, and feeds keys to a
// pgmedit::FieldEditBuffer, which owns the text, the caret and the type's
// character rules. Closing keys (Escape, Enter, Up, Down) go back to the
// grid, which stores the value.

#include "pgmedit/FieldEditBuffer.h"

#include <QWidget>

class CTxtWnd;
class QMenu;

class CCaret : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32018;

    // `textLeft`: x of the field's first character in this widget's
    // coordinates when the value fills the width exactly.
    CCaret(CTxtWnd& grid, QWidget* parent, int type, int width, int textLeft);

    [[nodiscard]] pgmedit::FieldEditBuffer& Buffer() { return buffer_; }
    [[nodiscard]] const pgmedit::FieldEditBuffer& Buffer() const { return buffer_; }
    // The value in the system code page.
    [[nodiscard]] const std::string& Text() const { return buffer_.text(); }
    // Where the first byte of the value is painted.
    [[nodiscard]] int TextOrigin() const;

    // The editor's own menu (Cut, Copy, Paste, Delete, Select All).
    [[nodiscard]] QMenu* CreateEditMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void typeText(const QString& text);
    void pasteClipboard();
    void changed();
    // The byte position under x (in this widget), rounded to the nearest
    // character boundary.
    [[nodiscard]] int positionAt(int x) const;

    CTxtWnd& grid_;
    pgmedit::FieldEditBuffer buffer_;
    int textLeft_;
    bool dragging_ = false;
};
