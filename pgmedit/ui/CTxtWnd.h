#pragma once

// The record grid: one row per record, one fixed-width column per field, in
// the editor's fixed-pitch font. It owns the cursor (current record, field
// and character position), the in-cell selection and the highlight modes,
// paints the visible rows straight from the document, and scrolls in whole
// records and characters. Geometry lives in pgmedit::GridLayout.

#include "pgmedit/GridLayout.h"

#include <QAbstractScrollArea>

#include <functional>
#include <string>

class CPgmeditDoc;

class CTxtWnd : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32012;

    enum HighlightMode { kNoHighlight = 0, kFieldHighlight = 1, kRecordHighlight = 2 };

    explicit CTxtWnd(QWidget* parent = nullptr);

    void SetDocument(CPgmeditDoc* doc) { doc_ = doc; }

    // Metrics from the current font, scroll positions 0, cursor on (0, 0),
    // no selection, no search.
    void InitGrid();
    void RecalcMetrics();
    // Sizes the grid for a view client area of `viewWidth` x `viewHeight`
    // whose grid starts at (`gridLeft`, `gridTop`): never more rows than
    // records, never wider than one row, whole rows and characters.
    // Returns the grid's client size in pixels.
    QSize FitGridToView(int viewWidth, int viewHeight, int gridLeft, int gridTop);
    [[nodiscard]] pgmedit::GridRect GetCellRect(int record, int field) const;
    [[nodiscard]] pgmedit::GridPoint GetCaretPoint(int record, int field, int position) const;
    int HitTestCell(QPoint point, int* field, int* record, int* position) const;
    // Scrolls by rows and characters within the ranges; 0 when nothing moved.
    int ScrollGridBy(int rows, int chars);
    void EnsureCaretVisible();
    void PlaceCaret();

    [[nodiscard]] const pgmedit::GridLayout& Layout() const { return layout_; }
    [[nodiscard]] int CurrentRecord() const { return record_; }
    [[nodiscard]] int CurrentField() const { return field_; }
    [[nodiscard]] int CaretPosition() const { return caretPos_; }
    void SetCursor(int record, int field, int position);
    [[nodiscard]] int HighlightModeNow() const { return highlight_; }
    void SetHighlightMode(int mode);
    // In-cell selection of character positions [anchor, end) of the current
    // cell; -1 clears it.
    void SetSelection(int anchor, int end);

    // Called when the horizontal position changes (pixels to shift the
    // header) and when the vertical position changes (first visible record).
    std::function<void(int)> onHorizontalScroll;
    std::function<void(int)> onVerticalScroll;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

public:
    // One record's row at screen row `row`.
    virtual void DrawRecordLine(QPainter& painter, int record, int row);

private:
    void syncScrollBars();

    CPgmeditDoc* doc_ = nullptr;
    pgmedit::GridLayout layout_;
    int record_ = 0;
    int field_ = 0;
    int caretPos_ = 0;
    int selAnchor_ = -1;
    int selEnd_ = -1;
    int highlight_ = kNoHighlight;
    bool caretShown_ = true;
    bool syncing_ = false;
};
