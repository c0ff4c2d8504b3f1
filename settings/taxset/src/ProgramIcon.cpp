#include "ProgramIcon.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

QIcon TaxsetIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        const qreal s = size;
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(191, 201, 255));
        painter.drawRoundedRect(QRectF(0, 0, s, s), s / 6.0, s / 6.0);
        // The sign is drawn from two rings and a stroke rather than as text:
        // a glyph would load and shape a bold face for the icon alone, a
        // font file more on every start.
        painter.setPen(QPen(QColor(32, 40, 96), s / 10.0, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const qreal ring = s * 0.13;
        painter.drawEllipse(QPointF(s * 0.31, s * 0.31), ring, ring);
        painter.drawEllipse(QPointF(s * 0.69, s * 0.69), ring, ring);
        painter.drawLine(QPointF(s * 0.74, s * 0.2), QPointF(s * 0.26, s * 0.8));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
