#pragma once

// A blank strip above the header; it holds no buttons.

#include "CLabelWnd.h"

#include <QPainter>

class CFuncBtnWnd : public CLabelWnd {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32019;

    explicit CFuncBtnWnd(QWidget* parent = nullptr) : CLabelWnd(parent) {
        setProperty("ctrlId", kCtrlId);
    }
    void FitToGrid(const QRect&) override {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    }
};
