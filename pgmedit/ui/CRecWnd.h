#pragma once

// The record-number column: as many buttons as rows fit on the screen,
// labelled "%05d" with the 1-based numbers of the visible records.

#include "CLabelWnd.h"

class CRecWnd : public CLabelWnd {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32016;

    explicit CRecWnd(QWidget* parent = nullptr);

    // Creates the buttons once for rows of `rowHeight` pixels.
    void CreateButtons(int rowHeight, int charWidth);
    // Moves the buttons for new metrics (zoom); their number stays.
    void Relayout(int rowHeight, int charWidth);
    // Labels button k with the number of record `firstRecord` + k.
    void Relabel(int firstRecord);
    void FitToGrid(const QRect& gridClient) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
