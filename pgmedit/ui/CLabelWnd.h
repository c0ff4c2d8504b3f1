#pragma once

// A plain child window of the editor's view that holds a row or column of
// buttons laid over the grid (the header, the record column) or nothing
// (the function strip). Each kind fits itself to the grid's client area.

#include <QPushButton>
#include <QWidget>

#include <vector>

class CLabelWnd : public QWidget {
    Q_OBJECT

public:
    explicit CLabelWnd(QWidget* parent = nullptr) : QWidget(parent) {}

    // Size to the grid's client rectangle (in the view's coordinates).
    virtual void FitToGrid(const QRect& gridClient) = 0;

    [[nodiscard]] const std::vector<QPushButton*>& Buttons() const { return buttons_; }

protected:
    std::vector<QPushButton*> buttons_;  // owned by Qt as children
};
