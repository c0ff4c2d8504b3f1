/*
 * Paints a clickable swatch itself rather than through the style's button drawing. SetColor stores
 * the colour and repaints, and paintEvent draws the face, an optional centred caption and the
 * focus frame from that stored colour and the current palette.
 */
#include "uibase/ui/CColorBtn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CColorBtn::CColorBtn(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void CColorBtn::SetColor(const QColor& color) {
    // Returns early on an unchanged colour, so colorChanged is emitted only for a real change.
    if (color == color_) return;
    color_ = color;
    update();
    emit colorChanged(color_);
}

QSize CColorBtn::sizeHint() const {
    const QFontMetrics fm(font());
    return {std::max(48, fm.horizontalAdvance(text()) + 16), fm.height() + 12};
}

void CColorBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect().adjusted(1, 1, -2, -2);
    painter.setPen(palette().color(isDown() ? QPalette::Dark : QPalette::Mid));
    if (color_.isValid()) {
        painter.setBrush(color_);
        painter.drawRect(face);
    } else {
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawRect(face);
        painter.drawLine(face.bottomLeft(), face.topRight());
    }
    if (!text().isEmpty()) {
        const QColor base = color_.isValid() ? color_ : palette().color(QPalette::Window);
        // The caption contrasts with the face, or with the window colour when no colour is set: a
        // lightness above 110 gives black, anything else white.
        painter.setPen(isEnabled() ? (base.lightness() > 110 ? Qt::black : Qt::white)
                                   : palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(face, Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = face.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
