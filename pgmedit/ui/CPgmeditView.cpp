#include "CPgmeditView.h"

#include "CFieldWnd.h"
#include "CFuncBtnWnd.h"
#include "CRecWnd.h"
#include "CTxtWnd.h"
#include "EditorFont.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditorContext.h"
#include "platform/codepage.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include <QPainter>

using pgmedit::ui::editorFont;
using pgmedit::ui::measure;

CPgmeditView::CPgmeditView(CPgmeditDoc& doc, pgmedit::EditorContext& context, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      context_(context),
      grid_(new CTxtWnd(this)),
      header_(new CFieldWnd(this)),
      records_(new CRecWnd(this)),
      strip_(new CFuncBtnWnd(this)) {
    setObjectName(QStringLiteral("view"));
    setFocusProxy(grid_);
    grid_->SetDocument(&doc_);
    pgmedit::ui::setFontSize(pgmedit::ui::kNormalFontSize);
    grid_->onHorizontalScroll = [this](int) { header_->Relayout(grid_->Layout()); };
    grid_->onVerticalScroll = [this](int first) { records_->Relabel(first); };

    char title[CTL40iniRegKivPGMFILES::kTitleSize] = {};
    CTL40iniPGMFILES(context_.model.ModelName, context_.store.StoreNo, 0)
        .GetValueFromFileNo(context_.fileNo, title);
    title_ = QString::fromStdU16String(platform::codepage::toUtf16(title));
    layoutChildren();
}

CPgmeditView::~CPgmeditView() {
    // The zoom the view closes with is the one the next start opens with.
    context_.placement.zoom = IsZoomed() ? 1 : 0;
}

int CPgmeditView::OverwriteFlag() const {
    return grid_->OverwriteFlag();
}

bool CPgmeditView::IsZoomed() const {
    return pgmedit::ui::fontSize() != pgmedit::ui::kNormalFontSize;
}

void CPgmeditView::layoutChildren() {
    const auto m = measure(editorFont());
    const int cw = m.charWidth;
    const int lh = m.lineHeight;
    setFont(editorFont());
    gridTop_ = 4 * lh;
    gridLeft_ = 9 * cw;
    // Right and bottom edges are placeholders until the grid is fitted.
    grid_->setGeometry(QRect(QPoint(9 * cw, 4 * lh + 5), QPoint(500, 300)));
    header_->setGeometry(QRect(QPoint(9 * cw + 1, 3 * lh), QPoint(500, 4 * lh + 5 - 1)));
    records_->setGeometry(QRect(QPoint(2 * cw, 4 * lh + 6), QPoint(8 * cw - 1, 299)));
    strip_->setGeometry(QRect(QPoint(40 * cw, 0), QPoint(90 * cw - 1, 3 * lh - 2)));
}

void CPgmeditView::fitGrid() {
    // The grid's client area as the fit decides it (a hidden grid applies
    // its new size only when shown).
    const auto& layout = grid_->Layout();
    const QSize size = grid_->FitGridToView(width(), height(), gridLeft_, gridTop_);
    const QRect client(grid_->pos() + QPoint(grid_->frameWidth(), grid_->frameWidth()), size);
    header_->FitToGrid(client);
    records_->FitToGrid(client);
    header_->Relayout(layout);
    // A larger grid has shorter scroll ranges, which may pull the positions
    // back: the record numbers follow the rows (the grid moves an open
    // editor onto its cell itself).
    records_->Relabel(layout.vScroll());
}

void CPgmeditView::OnInitialUpdate() {
    grid_->InitGrid();
    const auto& layout = grid_->Layout();
    records_->CreateButtons(layout.rowHeight(), layout.charWidth());
    header_->CreateButtons(doc_);
    // Start from the opposite size and toggle, so that everything is laid
    // out once more at the saved size.
    pgmedit::ui::setFontSize(context_.placement.zoom ? pgmedit::ui::kNormalFontSize
                                                     : pgmedit::ui::kZoomedFontSize);
    OnZoomUp();
}

void CPgmeditView::OnZoomUp() {
    // An open editor is stored and closed, and opens again at the new size
    // with the same selection.
    const bool editing = grid_->IsEditing();
    const auto selection = grid_->EditorSelection();
    grid_->EndEdit(true);
    const bool zoomIn = pgmedit::ui::fontSize() == pgmedit::ui::kNormalFontSize;
    pgmedit::ui::setFontSize(zoomIn ? pgmedit::ui::kZoomedFontSize : pgmedit::ui::kNormalFontSize);
    context_.placement.zoom = zoomIn ? 1 : 0;
    layoutChildren();
    grid_->RecalcMetrics();
    fitGrid();
    grid_->PlaceCaret();
    const auto& layout = grid_->Layout();
    records_->Relayout(layout.rowHeight(), layout.charWidth());
    records_->Relabel(layout.vScroll());
    if (editing && grid_->BeginEdit()) grid_->SetEditorSelection(selection);
    update();
}

void CPgmeditView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitGrid();
}

QString CPgmeditView::TitleNumber() const {
    // The file number of a name such as FILE005P.TXT: three characters from
    // the fifth of the path's last twelve.
    const std::string& path = doc_.GetPathName();
    const std::string tail = path.size() > 12 ? path.substr(path.size() - 12) : path;
    return QString::fromStdString(tail.size() > 4 ? tail.substr(4, 3) : std::string());
}

QString CPgmeditView::TitleText() const {
    return title_;
}

void CPgmeditView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QFont font = editorFont();
    const auto m = measure(font);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const int baseline = m.lineHeight + QFontMetrics(font).ascent();
    const QString number = TitleNumber();
    painter.drawText(3 * m.charWidth, baseline, number);
    painter.drawText((static_cast<int>(number.size()) + 4) * m.charWidth, baseline, title_);
}

void CPgmeditView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    grid_->setFocus();
}
