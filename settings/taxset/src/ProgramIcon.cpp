#include "ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon TaxsetIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(191, 201, 255));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(QColor(32, 40, 96));
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("%"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
