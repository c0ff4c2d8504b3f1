/*
 * Modeless search window with two modes: jump to a record number, or find text with match-case and
 * whole-value options. Clicking Search checks the input of the chosen mode, beeping and refocusing
 * the field when it is refused. A valid request is stored and marked pending, announced through
 * the searchRequested signal and posted to the parent widget as a kSearchEvent. The owner then
 * takes it with GetSearchData, which clears the pending mark. Every control carries a "ctrlId"
 * number so it can be found by id.
 */
#include "uibase/ui/CSearchDlg.h"

#include "uibase/CPgmHandle.h"
#include "uibase/ui/CColorButton.h"
#include "uibase/ui/CNumEdit.h"
#include "uibase/ui/UiBeep.h"

#include "regcore/ui/LangWidgets.h"

#include "platform/codepage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Sets the "ctrlId" property and returns the same widget, so a control is created, numbered and
// stored in one expression; the tests find controls by these numbers.
template <typename W>
W* withId(W* widget, int id) {
    widget->setProperty("ctrlId", id);
    return widget;
}

}  // namespace

CSearchDlg::CSearchDlg(QWidget* owner) : QDialog(owner) {
    setModal(false);
    setWindowTitle(QStringLiteral("CRDD_SEARCH_DIALOG"));
    jump_ = withId(new QRadioButton(QStringLiteral("CRDC_RDO_SEARCH_RECORD"), this), 1001);
    find_ = withId(new QRadioButton(QStringLiteral("CRDC_RDO_SEARCH_TEXT"), this), 1002);
    record_ = withId(new CNumEdit(this), 1003);
    // Caps the record number at five digits; the CNumEdit test shows a digit past the count being
    // refused with a beep.
    record_->SetDigits(5);
    text_ = withId(new QLineEdit(this), 1004);
    matchCase_ = withId(new QCheckBox(QStringLiteral("CRDC_CHK_MATCHCASE"), this), 1005);
    wholeValue_ = withId(new QCheckBox(QStringLiteral("CRDC_CHK_WHOLEVALUE"), this), 1006);
    // Search and Close get ids 1 and 2, tinted blue and red.
    auto* search =
        withId(new CColorButton(QStringLiteral("CRDC_BTN_SEARCH"), QColor(191, 201, 255), this), 1);
    auto* close =
        withId(new CColorButton(QStringLiteral("CRDC_BTN_CLOSE"), QColor(255, 191, 191), this), 2);
    // Both radio buttons have the dialog as parent, so Qt's auto-exclusivity makes them one group;
    // text search starts selected.
    find_->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(jump_, 0, 0);
    grid->addWidget(record_, 0, 1);
    grid->addWidget(find_, 1, 0);
    grid->addWidget(text_, 1, 1);
    grid->addWidget(matchCase_, 2, 1);
    grid->addWidget(wholeValue_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(close);
    // The button row spans both grid columns of row 4, and the stretch pushes the buttons to the
    // right.
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(search, &QPushButton::clicked, this, &CSearchDlg::OnSearch);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    SetWinLangXmlTextAllChildren("uibase", this);
}

// Returns a copy of the last accepted request and clears the pending mark, so each request is
// taken only once.
tagSEARCHDATA CSearchDlg::GetSearchData() {
    pending_ = false;
    return data_;
}

void CSearchDlg::OnSearch() {
    tagSEARCHDATA data;
    if (jump_->isChecked()) {
        int32_t record = 0;
        // A GetValue result of 0 means there is no number, for example an empty field; record 0 is
        // refused as well, because records start at 1.
        if (record_->GetValue(record) == 0 || record < 1) {
            uibase::ui::Beep();
            record_->setFocus();
            return;
        }
        // Mode 0 is a record jump and mode 1 a text search; only the fields of the chosen mode are
        // filled.
        data.Mode = 0;
        data.Record = record;
    } else {
        if (text_->text().isEmpty()) {
            uibase::ui::Beep();
            text_->setFocus();
            return;
        }
        data.Mode = 1;
        data.Text = platform::codepage::fromUtf8(text_->text().toStdString());
        // The options are OR-ed bit flags; with match case alone the test reads Option 1.
        data.Option = (matchCase_->isChecked() ? CPgmHandle::kMatchCase : 0) |
                      (wholeValue_->isChecked() ? CPgmHandle::kMatchWholeValue : 0);
    }
    // data_ is replaced only after the input passes its checks, so a refused click keeps the
    // previous request.
    data_ = data;
    pending_ = true;
    emit searchRequested();
    // The event is posted, not sent, so the owner handles it after this slot returns; without a
    // parent only the signal reports the search.
    if (parentWidget() != nullptr)
        QCoreApplication::postEvent(parentWidget(), new QEvent(kSearchEvent));
}
