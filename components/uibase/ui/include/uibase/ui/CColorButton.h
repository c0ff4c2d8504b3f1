#pragma once

// A push button tinted with a face colour (primary buttons, cancel and back,
// help each have their own tint). The style still draws the button; only
// its face colour changes, and the text colour is chosen to stay readable.
// It never becomes the dialog's default button by itself, so Enter does
// not reach it unless it has the focus.

#include "uibase/ui/uibase_ui_export.h"

#include <QColor>
#include <QPushButton>

class UIBASE_UI_API CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);
    CColorButton(const QString& text, const QColor& face, QWidget* parent = nullptr);

    void SetFaceColor(const QColor& face);
    [[nodiscard]] QColor GetFaceColor() const { return face_; }

    // Moves and sizes the button to `x`, `y`, `width` x `height` in its
    // parent (mirrored horizontally when the parent is laid out right to
    // left) and applies its tint again. A width or height below 1 keeps the
    // button's size.
    void Adjust(int x, int y, int width, int height);

private:
    void ApplyTint();

    QColor face_;
};
