#include "CTxtWnd.h"

#include "EditorFont.h"

#include "pgmedit/CPgmeditDoc.h"
#include "platform/codepage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

QString shown(const std::string& text) {
    return QString::fromStdU16String(platform::codepage::toUtf16(text));
}

}  // namespace

CTxtWnd::CTxtWnd(QWidget* parent) : QAbstractScrollArea(parent) {
    setProperty("ctrlId", kCtrlId);
    setObjectName(QStringLiteral("grid"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

void CTxtWnd::RecalcMetrics() {
    const auto m = pgmedit::ui::measure(pgmedit::ui::editorFont());
    layout_.setMetrics(m.charWidth, m.lineHeight);
    if (!doc_) return;
    std::vector<int> widths;
    for (int f = 0; f < doc_->GetFieldCount(); ++f) widths.push_back(doc_->GetFieldWidth(f));
    layout_.setFieldWidths(std::move(widths));
    layout_.setRecordCount(doc_->GetRecordCount());
}

void CTxtWnd::InitGrid() {
    RecalcMetrics();
    layout_.setRanges(0, 0);
    syncScrollBars();
    record_ = field_ = caretPos_ = 0;
    selAnchor_ = selEnd_ = -1;
    highlight_ = kNoHighlight;
}

QSize CTxtWnd::FitGridToView(int viewWidth, int viewHeight, int gridLeft, int gridTop) {
    const auto fit = layout_.fit(viewWidth, viewHeight, gridLeft, gridTop);
    layout_.setRanges(fit.hMax, fit.vMax);
    setVerticalScrollBarPolicy(fit.allRowsFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(fit.wholeLineFits ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAlwaysOn);
    const int frame = frameWidth();
    const int w =
        fit.width + 2 * frame + (fit.allRowsFit ? 0 : verticalScrollBar()->sizeHint().width());
    const int h = fit.height + 2 * frame +
                  (fit.wholeLineFits ? 0 : horizontalScrollBar()->sizeHint().height());
    resize(w, h);
    syncScrollBars();
    viewport()->update();
    return {fit.width, fit.height};
}

void CTxtWnd::syncScrollBars() {
    syncing_ = true;
    verticalScrollBar()->setRange(0, layout_.vMax());
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / layout_.rowHeight()));
    verticalScrollBar()->setValue(layout_.vScroll());
    horizontalScrollBar()->setRange(0, layout_.hMax());
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(layout_.hScroll());
    syncing_ = false;
}

pgmedit::GridRect CTxtWnd::GetCellRect(int record, int field) const {
    return layout_.cellRect(record, field);
}

pgmedit::GridPoint CTxtWnd::GetCaretPoint(int record, int field, int position) const {
    return layout_.caretPoint(record, field, position);
}

int CTxtWnd::HitTestCell(QPoint point, int* field, int* record, int* position) const {
    pgmedit::GridHit hit;
    if (!layout_.hitTest({point.x(), point.y()}, hit)) return 0;
    if (field) *field = hit.field;
    if (record) *record = hit.record;
    if (position) *position = hit.position;
    return 1;
}

int CTxtWnd::ScrollGridBy(int rows, int chars) {
    const int oldH = layout_.hScroll();
    const int oldV = layout_.vScroll();
    if (!layout_.scrollBy(rows, chars)) return 0;
    syncScrollBars();
    if (layout_.hScroll() != oldH && onHorizontalScroll)
        onHorizontalScroll((oldH - layout_.hScroll()) * layout_.charWidth());
    if (layout_.vScroll() != oldV && onVerticalScroll) onVerticalScroll(layout_.vScroll());
    viewport()->update();
    return 1;
}

void CTxtWnd::scrollContentsBy(int, int) {
    // The scroll bars moved (mouse, wheel, keys on the bar): follow them.
    if (syncing_) return;
    ScrollGridBy(verticalScrollBar()->value() - layout_.vScroll(),
                 horizontalScrollBar()->value() - layout_.hScroll());
}

void CTxtWnd::EnsureCaretVisible() {
    const auto d =
        layout_.scrollToShow(record_, field_, caretPos_, viewport()->width(), viewport()->height());
    if (d.x || d.y) ScrollGridBy(d.y, d.x);
}

void CTxtWnd::PlaceCaret() {
    viewport()->update();
}

void CTxtWnd::SetCursor(int record, int field, int position) {
    if (!doc_ || doc_->GetRecordCount() == 0 || doc_->GetFieldCount() == 0) return;
    record_ = std::clamp(record, 0, doc_->GetRecordCount() - 1);
    field_ = std::clamp(field, 0, doc_->GetFieldCount() - 1);
    caretPos_ = std::clamp(position, 0, doc_->GetFieldWidth(field_));
    viewport()->update();
}

void CTxtWnd::SetHighlightMode(int mode) {
    highlight_ = mode;
    viewport()->update();
}

void CTxtWnd::SetSelection(int anchor, int end) {
    selAnchor_ = anchor;
    selEnd_ = end;
    viewport()->update();
}

void CTxtWnd::focusInEvent(QFocusEvent* event) {
    caretShown_ = true;
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CTxtWnd::focusOutEvent(QFocusEvent* event) {
    caretShown_ = false;
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CTxtWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect clip = event->rect();
    painter.fillRect(clip, palette().color(QPalette::Base));
    if (!doc_) return;
    painter.setFont(pgmedit::ui::editorFont());
    const int rh = layout_.rowHeight();
    const int first = std::max(0, layout_.vScroll() + (clip.top() + 1) / rh);
    const int end = std::min(doc_->GetRecordCount(), layout_.vScroll() + (clip.bottom() + rh) / rh);
    int row = (clip.top() + 1) / rh;
    for (int r = first; r < end; ++r, ++row) DrawRecordLine(painter, r, row);

    if (doc_->GetRecordCount() == 0 || doc_->GetFieldCount() == 0) return;
    const auto cell = GetCellRect(record_, field_);
    if (caretShown_ && hasFocus() && highlight_ == kNoHighlight) {
        const auto p = GetCaretPoint(record_, field_, caretPos_);
        painter.fillRect(QRect(p.x, p.y, 2, rh - 4), palette().color(QPalette::Text));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const auto frame = highlight_ == kRecordHighlight
                           ? pgmedit::GridRect{0, cell.top, layout_.lineWidth(), cell.bottom}
                           : cell;
    painter.drawRect(QRect(frame.left, frame.top, frame.width() - 1, frame.height() - 1));
}

void CTxtWnd::DrawRecordLine(QPainter& painter, int record, int row) {
    const int cw = layout_.charWidth();
    const int rh = layout_.rowHeight();
    const int top = row * rh + 2;
    const QFontMetrics fm(painter.font());
    const int baseline = top + fm.ascent();
    const QPalette& pal = palette();
    const bool wholeRow = highlight_ == kRecordHighlight && record == record_;
    if (wholeRow)
        painter.fillRect(QRect(-layout_.hScroll() * cw, row * rh, layout_.lineWidth(), rh),
                         pal.color(QPalette::Highlight));
    painter.setPen(pal.color(wholeRow ? QPalette::HighlightedText : QPalette::Text));

    std::string text;
    for (int f = 0; f < doc_->GetFieldCount(); ++f) {
        const int x = layout_.textX(f);
        const int w = layout_.fieldWidth(f);
        doc_->GetFieldText(record, f, text);
        const QString qtext = shown(text);
        const bool current = record == record_ && f == field_;
        const bool selected = current && selAnchor_ >= 0 && selEnd_ >= 0 && selAnchor_ != selEnd_;
        const bool fieldLit = current && highlight_ == kFieldHighlight;
        if (!selected && !fieldLit) {
            painter.drawText(x, baseline, qtext);
            continue;
        }
        const int a = fieldLit ? 0 : std::min(selAnchor_, selEnd_);
        const int b = fieldLit ? w : std::max(selAnchor_, selEnd_);
        // Normal text first, then the selected characters over it, drawn
        // opaque in the highlight colours and clipped to their cells.
        const QRect lit(x + a * cw, top, (b - a) * cw, rh - 4);
        painter.drawText(x, baseline, qtext);
        painter.save();
        painter.setClipRect(lit);
        painter.fillRect(lit, pal.color(QPalette::Highlight));
        painter.setPen(pal.color(QPalette::HighlightedText));
        painter.drawText(x, baseline, qtext);
        painter.restore();
    }
}
