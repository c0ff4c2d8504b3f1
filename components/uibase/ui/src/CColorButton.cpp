/*
 * Tints a style-drawn push button by changing only its palette's Button and ButtonText roles;
 * SetFaceColor and Adjust both apply the tint again after their own change.
 */
#include "uibase/ui/CColorButton.h"

#include <QPalette>

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    // Both flags are off, so the button is neither the default nor an auto-default button.
    setAutoDefault(false);
    setDefault(false);
}

CColorButton::CColorButton(const QString& text, const QColor& face, QWidget* parent)
    : CColorButton(parent) {
    setText(text);
    SetFaceColor(face);
}

void CColorButton::SetFaceColor(const QColor& face) {
    face_ = face;
    ApplyTint();
}

void CColorButton::Adjust(int x, int y, int width, int height) {
    const int w = width > 0 ? width : this->width();
    const int h = height > 0 ? height : this->height();
    int left = x;
    if (parentWidget() != nullptr && parentWidget()->isRightToLeft())
        left = parentWidget()->width() - x - w;
    setGeometry(left, y, w, h);
    ApplyTint();
}

void CColorButton::ApplyTint() {
    if (!face_.isValid()) return;
    QPalette p = palette();
    p.setColor(QPalette::Button, face_);
    // Dark text on the light tints the dialogs use; light text on dark ones.
    p.setColor(QPalette::ButtonText, face_.lightness() > 110 ? Qt::black : Qt::white);
    setPalette(p);
    update();
}
