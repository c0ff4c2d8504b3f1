/*
 * Draws each toolbar icon with QPainter on a transparent 32 by 32 pixmap and returns it as a
 * QIcon. toolIcon starts with an antialiased black 1.5 pen, then draws the shapes of the requested
 * icon, using the helpers page, clipboard and magnifier for parts that several icons share. The
 * helpers leave their own brush or pen set, so each case sets the pen and brush its later shapes
 * need.
 */
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pgmedit::ui {

namespace {

constexpr int kSize = 32;  // drawn at twice the toolbar size, scaled down smoothly

void page(QPainter& p, QRectF r) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

// A brown 20 by 25 board with a grey clip whose top overhangs the board by 2.
void clipboard(QPainter& p) {
    p.setBrush(QColor(196, 150, 90));
    p.drawRoundedRect(QRectF(5, 4, 20, 25), 2, 2);
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(10, 2, 10, 5));
}

void magnifier(QPainter& p) {
    p.setBrush(QColor(210, 230, 255));
    p.drawEllipse(QRectF(4, 4, 16, 16));
    p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(27, 27));
    // Puts back toolIcon's starting pen, so that shapes drawn after the handle do not use its
    // thick round pen.
    p.setPen(QPen(Qt::black, 1.5));
}

}  // namespace

QIcon toolIcon(ToolIcon which) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // With no default branch, a value outside the enum yields the empty transparent pixmap.
    switch (which) {
        case ToolIcon::Cut:
            p.drawLine(QPointF(10, 3), QPointF(20, 21));
            p.drawLine(QPointF(22, 3), QPointF(12, 21));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(180, 30, 30), 2.5));
            p.drawEllipse(QRectF(5, 20, 8, 8));
            p.drawEllipse(QRectF(19, 20, 8, 8));
            break;
        case ToolIcon::Copy:
            page(p, QRectF(3, 3, 17, 21));
            // Drawn second, this page lies on top and hides the lower right part of the first.
            page(p, QRectF(12, 9, 17, 21));
            break;
        case ToolIcon::Paste:
            clipboard(p);
            page(p, QRectF(12, 11, 17, 19));
            break;
        case ToolIcon::PasteRectangle:
            clipboard(p);
            // The white fill makes the dashed rectangle cover the clipboard beneath it.
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor(30, 30, 160), 2, Qt::DashLine));
            p.drawRect(QRectF(12, 12, 17, 16));
            break;
        case ToolIcon::FindAgain:
            magnifier(p);
            p.setBrush(QColor(30, 130, 30));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(30, 7), QPointF(20, 12)}));
            break;
        case ToolIcon::Zoom:
            magnifier(p);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
            p.drawLine(QPointF(12, 8), QPointF(12, 16));
            break;
    }
    return QIcon(pixmap);
}

}  // namespace pgmedit::ui
