/*
 * Fills the record-number column with push buttons: one for each row that fits on the primary
 * screen, plus one. Each button is labelled with a five-digit, 1-based record number.
 * CreateButtons builds the buttons once, then positions them with Relayout and numbers them with
 * Relabel. The view calls Relayout again after a zoom and Relabel after each vertical scroll, so
 * the buttons keep their count while their size and labels change.
 */
#include "CRecWnd.h"

#include "EditorFont.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
// Record-number buttons take ids from one counter for the whole process.
int g_nextButtonId = 1000;
}  // namespace

CRecWnd::CRecWnd(QWidget* parent) : CLabelWnd(parent) {
    setProperty("ctrlId", kCtrlId);
    setObjectName(QStringLiteral("records"));
}

void CRecWnd::CreateButtons(int rowHeight, int charWidth) {
    // A later call keeps the existing buttons, so their count stays the one worked out from the
    // first row height.
    if (!buttons_.empty()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 1080;
    // Example: a 1080-pixel screen with 20-pixel rows gives 1080/20 + 1 = 55 buttons; the max
    // keeps a zero row height from dividing by zero.
    const int count = screenHeight / std::max(rowHeight, 1) + 1;
    for (int k = 0; k < count; ++k) {
        auto* button = new QPushButton(this);
        button->setProperty("ctrlId", g_nextButtonId++);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 0px;"));
        button->show();
        buttons_.push_back(button);
    }
    Relayout(rowHeight, charWidth);
    Relabel(0);
}

void CRecWnd::Relayout(int rowHeight, int charWidth) {
    const QFont font = pgmedit::ui::editorFont();
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        buttons_[k]->setFont(font);
        buttons_[k]->setGeometry(0, static_cast<int>(k) * rowHeight, 6 * charWidth, rowHeight);
    }
}

void CRecWnd::Relabel(int firstRecord) {
    // With firstRecord 41, button 0 reads 00042 and button 1 reads 00043.
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setText(QString::asprintf("%05d", firstRecord + static_cast<int>(k) + 1));
}

void CRecWnd::FitToGrid(const QRect& gridClient) {
    resize(width(), gridClient.height());
}

void CRecWnd::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Button));
}
