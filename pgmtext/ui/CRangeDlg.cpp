/*
 * Asks how much to read: "all" (range 1) or "base" (range 0), with OK storing the choice and
 * accepting, and Cancel rejecting. The constructor builds each widget with its language key as a
 * placeholder text. SetWinLangXmlTextAllChildren then translates those keys from the "pgmtext"
 * section, and texts loaded through the message sink overwrite them. PlaceButtons centres the two
 * buttons at construction and again on every resize. Enter acts only on a focused button, and F1
 * opens the help manual.
 */
#include "pgmtext/ui/CRangeDlg.h"

#include "pgmtext/CPgmtextMessageSink.h"

#include "regcore/ui/LangWidgets.h"
#include "tl40brc/ui/CTL40hlp.h"

#include "platform/codepage.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// LoadText returns text in the system code page, so it is converted to UTF-8 before it becomes a
// QString; otherwise non-ASCII characters would be garbled.
QString text(const char* key) {
    return QString::fromStdString(platform::codepage::toUtf8(CPgmtextMessageSink::LoadText(key)));
}

// Sets the colour both in the palette and in a style sheet, so the tint shows whichever of the two
// the active style honours.
void tint(QPushButton* button, int r, int g, int b) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(r, g, b));
    button->setPalette(palette);
    button->setAutoFillBackground(true);
    button->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);").arg(r).arg(g).arg(b));
}

}  // namespace

CRangeDlg::CRangeDlg(int allOnly, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rangeDlg"));
    resize(420, 250);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("5007"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(16, 16, 32, 32);
    auto* message = new QLabel(QStringLiteral("CRDS_SUREMSG_READ"), this);
    message->setObjectName(QStringLiteral("5002"));
    message->setWordWrap(true);
    message->setGeometry(60, 12, 344, 44);
    auto* group = new QGroupBox(QStringLiteral("CRDC_PGMTEXT_STATIC_READAREA"), this);
    group->setObjectName(QStringLiteral("5003"));
    group->setGeometry(16, 62, 388, 96);
    all_ = new QRadioButton(QStringLiteral("CRDC_PGMTEXT_RADIO_READALL"), group);
    all_->setObjectName(QStringLiteral("5004"));
    base_ = new QRadioButton(QStringLiteral("CRDC_PGMTEXT_RADIO_READBASE"), group);
    base_->setObjectName(QStringLiteral("5005"));
    auto* radios = new QVBoxLayout(group);
    radios->addWidget(all_);
    radios->addWidget(base_);
    // "All" starts checked; with allOnly equal to 1 the base option is disabled, so OK can only
    // yield range 1.
    all_->setChecked(true);
    base_->setEnabled(allOnly != 1);
    ok_ = new QPushButton(QStringLiteral("CRDS_LABEL_OK"), this);
    ok_->setObjectName(QStringLiteral("5000"));
    cancel_ = new QPushButton(QStringLiteral("CRDS_LABEL_CANCEL"), this);
    cancel_->setObjectName(QStringLiteral("1035"));
    for (QPushButton* b : {ok_, cancel_}) {
        // Neither button is a default, so Enter does not click one implicitly; keyPressEvent
        // decides instead.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    tint(ok_, 191, 201, 255);
    tint(cancel_, 255, 191, 191);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // range_ is set before accept() so that a caller reading GetRange after exec() sees the
        // choice.
        range_ = all_->isChecked() ? 1 : 0;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The keys first through the language file's translation, then the
    // named texts.
    SetWinLangXmlTextAllChildren("pgmtext", this);
    setWindowTitle(text("CRDS_TITLE_RANGE"));
    message->setText(text("CRDS_SUREMSG_READ"));
    group->setTitle(text("CRDC_PGMTEXT_STATIC_READAREA"));
    all_->setText(text("CRDC_PGMTEXT_RADIO_READALL"));
    base_->setText(text("CRDC_PGMTEXT_RADIO_READBASE"));
    ok_->setText(text("CRDS_LABEL_OK"));
    cancel_->setText(text("CRDS_LABEL_CANCEL"));
    PlaceButtons();
}

// Example: at the initial 420 by 250, centre is 210 and top is 202, so OK starts at x 82 and
// Cancel at x 226.
void CRangeDlg::PlaceButtons() {
    const int centre = width() / 2;
    const int top = height() - 48;
    ok_->setGeometry(centre - 128, top, kButtonWidth, kButtonHeight);
    cancel_->setGeometry(centre + 16, top, kButtonWidth, kButtonHeight);
}

void CRangeDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Recentres after the base class has applied the new size, so width() and height() are already
    // current.
    PlaceButtons();
}

void CRangeDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter acts only on a focused OK or Cancel.
            if (focusWidget() == ok_) ok_->click();
            if (focusWidget() == cancel_) cancel_->click();
            return;
        case Qt::Key_F1:
        case Qt::Key_Help:
            CTL40hlp::ShowHelpToolManual(this);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}
