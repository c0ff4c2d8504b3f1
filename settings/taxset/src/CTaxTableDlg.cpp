/*
 * Reads the tax items of program 12 for four statuses into Status records and rate edits, shows
 * them as radio choices, and writes them back in one batch on Update. ReadTaxItems fills the
 * records and their read flags. ShowTaxState decides each status's type (inclusive, exclusive or
 * other) and what may be edited. CollectChoices turns the checked radios back into codes, and
 * WriteTaxItems writes only values that were read or reset. The read flags are the rule shared by
 * all of these: a value never read is neither editable nor written.
 */
#include "CTaxTableDlg.h"

#include "ProgramIcon.h"

#include "uibase/CPgmHandle.h"
#include "uibase/CPgmItemBatch.h"
#include "uibase/ui/CColorButton.h"
#include "uibase/ui/CPerEdit.h"
#include "uibase/ui/TextFunctions.h"
#include "uibase/ui/WindowFunctions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

namespace {

// The items in the order they are read and written: type, rate and
// fraction of each status, then the further values of each status.
constexpr std::array<int, 32> kItems{1,  2,  3,  6,  7,  8,  11, 12, 13, 16, 17,
                                     18, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                     43, 44, 45, 46, 47, 48, 49, 50, 51, 52};

enum class Kind { Type, Rate, Fraction, Further, Text };

struct Slot {
    Kind kind;
    int status;
    int index;  // which further number
};

// Maps an item to its status and kind. Items up to 20 come in fives per status: item 7 gives
// (7-1)%5 = 1, so Rate, with status (7-1)/5 = 1. Items from 33 also come in fives: item 41 gives
// 8%5 = 3, Further index 3 of status 1, and item 37 gives 4, the Text of status 0.
Slot slotOf(int item) {
    if (item <= 20) {
        const int k = (item - 1) % 5;
        return {k == 0 ? Kind::Type : k == 1 ? Kind::Rate : Kind::Fraction, (item - 1) / 5, 0};
    }
    const int k = (item - 33) % 5;
    return {k == 4 ? Kind::Text : Kind::Further, (item - 33) / 5, k};
}

// Decimal and hex items both count as numbers, and every number item is read and written as a
// 32-bit value.
bool isNumberItem(const tagPGMITEMFINDDATA& find) {
    return find.ValueType == kItemDecimal || find.ValueType == kItemHex;
}

// The find data of `item` when the definition knows it with the kind of
// value the dialog expects.
bool findItem(const CPgmHandle& handle, int item, tagPGMITEMFINDDATA& find) {
    find = {};
    // Looks up one record of program 12. An item the definition lacks, or whose value type does
    // not fit its kind (text for the items 37 + 5s, a number otherwise), is skipped by both
    // reading and writing.
    if (handle.GetPGMItemFindData(&find, CTaxTableDlg::kProgram, item, 1) == 0) return false;
    return slotOf(item).kind == Kind::Text ? find.ValueType == kItemText : isNumberItem(find);
}

constexpr QColor kHelpTint(211, 191, 255);
constexpr QColor kPrimaryTint(191, 201, 255);
constexpr QColor kCancelTint(255, 191, 191);

template <typename W>
W* withId(W* widget, int id) {
    // Each control carries its numeric id in the "ctrlId" property, taken from kStatusIds or the
    // button ids.
    widget->setProperty("ctrlId", id);
    return widget;
}

// Checks `checked` (or nothing) in an exclusive group of radios.
void checkOnly(QButtonGroup* group, QAbstractButton* checked) {
    // Exclusivity is turned off while the states are set, because an exclusive group will not let
    // its checked button be unchecked. This is what lets a null `checked` leave every radio
    // unchecked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(button == checked);
    group->setExclusive(true);
}

std::string fsOfLength(const std::string& text) {
    // Returns a run of 'F' as long as the text: "0F0" becomes "FFF", and an empty text stays
    // empty. GetTypeIndex never counts such a text as other.
    return std::string(text.size(), 'F');
}

}  // namespace

CTaxTableDlg::CTaxTableDlg(QWidget* parent)
    : CSettingsDlg(kResourceId, kSection, "TAXSETClass", parent) {
    setWindowTitle(QStringLiteral("CRDD_TAXTABLE_DIALOG"));
    // The controls exist from construction on. Their values arrive in InitControls, once the
    // program handle is set.
    BuildControls();
}

CTaxTableDlg::~CTaxTableDlg() = default;

void CTaxTableDlg::BuildControls() {
    // Each status gets its own group box and its own two button groups. Grouping the radios keeps
    // type and fraction choices from excluding each other, although they share a parent.
    for (int s = 0; s < kStatusCount; ++s) {
        const StatusIds& ids = kStatusIds[static_cast<std::size_t>(s)];
        StatusControls& c = controls_[static_cast<std::size_t>(s)];
        c.group = new QGroupBox(QStringLiteral("CRDC_STATIC_TAXSTATUS%1").arg(s + 1), this);
        c.inclusive =
            withId(new QRadioButton(QStringLiteral("CRDC_RDO_TYPE_INC"), c.group), ids.inclusive);
        c.exclusive =
            withId(new QRadioButton(QStringLiteral("CRDC_RDO_TYPE_EXC"), c.group), ids.exclusive);
        c.other =
            withId(new QRadioButton(QStringLiteral("CRDC_RDO_TYPE_OTHER"), c.group), ids.other);
        c.rate = withId(new CPerEdit(c.group), ids.rate);
        // Four whole and four decimal digits, up to the 9999.9999 limit noted where rates are
        // read.
        c.rate->SetDigits(4, 4);
        c.fractionLabel =
            withId(new QLabel(QStringLiteral("CRDC_STATIC_FARC"), c.group), ids.fractionLabel);
        c.roundOff =
            withId(new QRadioButton(QStringLiteral("CRDC_RDO_FARC_ROD"), c.group), ids.roundOff);
        c.omit = withId(new QRadioButton(QStringLiteral("CRDC_RDO_FARC_OMS"), c.group), ids.omit);
        c.roundUp =
            withId(new QRadioButton(QStringLiteral("CRDC_RDO_FARC_UP"), c.group), ids.roundUp);
        c.types = new QButtonGroup(c.group);
        for (QRadioButton* r : {c.inclusive, c.exclusive, c.other}) c.types->addButton(r);
        c.fractions = new QButtonGroup(c.group);
        for (QRadioButton* r : {c.roundOff, c.omit, c.roundUp}) c.fractions->addButton(r);

        auto* grid = new QGridLayout(c.group);
        grid->addWidget(new QLabel(QStringLiteral("CRDC_STATIC_TTYPE"), c.group), 0, 0);
        grid->addWidget(c.inclusive, 0, 1);
        grid->addWidget(c.exclusive, 0, 2);
        grid->addWidget(c.other, 0, 3);
        grid->addWidget(new QLabel(QStringLiteral("CRDC_STATIC_TRATE"), c.group), 1, 0);
        auto* rateRow = new QHBoxLayout;
        rateRow->addWidget(c.rate);
        rateRow->addWidget(new QLabel(QStringLiteral("CRDC_STATIC_PAR"), c.group));
        rateRow->addStretch();
        grid->addLayout(rateRow, 1, 1, 1, 3);
        grid->addWidget(c.fractionLabel, 2, 0);
        grid->addWidget(c.roundOff, 2, 1);
        grid->addWidget(c.omit, 2, 2);
        grid->addWidget(c.roundUp, 2, 3);

        // Only inclusive and exclusive clicks go to ConfirmTypeChange. It returns at once unless
        // the status is showing other.
        connect(c.inclusive, &QRadioButton::clicked, this, [this, s] { ConfirmTypeChange(s); });
        connect(c.exclusive, &QRadioButton::clicked, this, [this, s] { ConfirmTypeChange(s); });
    }

    help_ = withId(new CColorButton(QStringLiteral("CRDC_BTN_HELP"), kHelpTint, this), kIdHelp);
    // Restore defaults exists in the form but is never offered.
    restore_ = withId(new CColorButton(QStringLiteral("Restore defaults"), kPrimaryTint, this),
                      kIdRestore);
    restore_->setVisible(false);
    restore_->setEnabled(false);
    update_ =
        withId(new CColorButton(QStringLiteral("CRDC_BTN_UPDATE"), kPrimaryTint, this), kIdUpdate);
    cancel_ =
        withId(new CColorButton(QStringLiteral("CRDC_BTN_CANCEL"), kCancelTint, this), kIdCancel);
    connect(help_, &QPushButton::clicked, this, &CTaxTableDlg::OnHelp);
    connect(update_, &QPushButton::clicked, this, &CTaxTableDlg::OnUpdate);
    connect(cancel_, &QPushButton::clicked, this, &CTaxTableDlg::OnCancel);
    // Tab order: the statuses in turn, then Update, Cancel, Help.
    setTabOrder(cancel_, help_);
}

void CTaxTableDlg::InitControls() {
    setWindowIcon(TaxsetIcon());
    // The lists need the handle before reading, because ReadTaxItems asks them for the
    // definition's value lists of items 1, 3 and 25.
    lists_.SetPgmHandle(GetPgmHandle());
    // `false` reads the current values rather than the defaults.
    ReadTaxItems(false);
    LayoutControls();
    ShowTaxState();
    // The dialog keeps this client size.
    setFixedSize(size());
}

void CTaxTableDlg::LayoutControls() {
    QFont fixed = font();
    fixed.setFamily(GetFixPitchFontName());
    for (StatusControls& c : controls_) {
        // Rate edits use the fixed-pitch font and a width of nine characters, the length of
        // "9999.9999".
        c.rate->setFont(fixed);
        (void)SetEditSize(c.rate, 9);
        c.rate->SetDigits(4, 4);
    }

    constexpr int kMargin = 12;
    QSize cell;
    // Every group takes the size of the largest group hint, so the 2 x 2 grid lines up.
    for (const StatusControls& c : controls_) cell = cell.expandedTo(c.group->sizeHint());
    // With a 200 x 120 cell, width is max(36 + 400, 432) = 436 and height is 36 + 240 + 64 = 340.
    // The extra 64 holds the button row.
    const int width = std::max(3 * kMargin + 2 * cell.width(), 432);
    const int height = 3 * kMargin + 2 * cell.height() + 64;
    resize(width, height);
    const bool rtl = isRightToLeft();
    for (int s = 0; s < kStatusCount; ++s) {
        // Status s sits in column s % 2 and row s / 2. With that cell, status 3 gets x = 12 + 212
        // = 224 and y = 12 + 132 = 144. In right-to-left layout x is mirrored: 436 - 224 - 200 =
        // 12.
        const int x = kMargin + (s % 2) * (cell.width() + kMargin);
        const int y = kMargin + (s / 2) * (cell.height() + kMargin);
        const int left = rtl ? width - x - cell.width() : x;
        controls_[static_cast<std::size_t>(s)].group->setGeometry(left, y, cell.width(),
                                                                  cell.height());
    }

    // The frame border: half of what the frame adds to the client width.
    const int b = std::max(0, (frameGeometry().width() - width) / 2);
    // Buttons are 112 x 32 and sit 48 above the bottom, corrected by the border. Help and restore
    // count from the left, update and cancel from the right. With width 436 and border 4, update
    // is at 436 - 272 + 4 = 168 and cancel at 296.
    const int top = height - b - 48;
    help_->Adjust(32 - b, top, 112, 32);
    restore_->Adjust(160 - b, top, 112, 32);
    cancel_->Adjust(width - 144 + b, top, 112, 32);
    update_->Adjust(width - 272 + b, top, 112, 32);
}

void CTaxTableDlg::ReadTaxItems(bool fromDefaults) {
    const CPgmHandle* handle = GetPgmHandle();
    // Without a handle this returns before the flags are cleared, so they keep their earlier
    // state.
    if (handle == nullptr) return;
    for (Status& s : status_) {
        // The flags are cleared first, so an item skipped in this pass is not treated as read from
        // an earlier one.
        s.typeRead = s.rateRead = s.fractionRead = s.textRead = false;
        s.furtherRead.fill(false);
    }

    for (const int item : kItems) {
        tagPGMITEMFINDDATA find{};
        if (!findItem(*handle, item, find)) continue;
        const Slot slot = slotOf(item);
        Status& status = status_[static_cast<std::size_t>(slot.status)];
        const auto read = [&](void* buffer, int* size) {
            // `fromDefaults` reads the default program file instead of the current one. `size`
            // goes in as the buffer size and is checked after the read.
            return fromDefaults ? handle->GetDefPGMItem(&find, find.Record, buffer, size)
                                : handle->GetPGMItem(&find, find.Record, buffer, size);
        };

        if (slot.kind == Kind::Text) {
            char buffer[256] = {};
            int size = static_cast<int>(sizeof buffer);
            if (read(buffer, &size) == 0) continue;
            // The last byte is forced to zero, so the text ends inside the buffer even when the
            // read filled it.
            buffer[sizeof buffer - 1] = '\0';
            (void)DeleteDoubleQuotation(buffer);
            (void)DeleteSpace(buffer);
            status.text = buffer;
            status.textRead = true;
            continue;
        }

        int32_t value = 0;
        int size = static_cast<int>(sizeof value);
        // A failed read, or a value that is not exactly 4 bytes, leaves the slot unread.
        if (read(&value, &size) == 0 || size != static_cast<int>(sizeof value)) continue;
        // Reading item 1 or item 3 also loads the definition's value lists into lists_, replacing
        // the CDataList defaults. This happens only once that item has given a value.
        if (item == 1) (void)lists_.GetPGMItemValueData(CDataList::kTaxType, kProgram, 1);
        if (item == 3) {
            (void)lists_.GetPGMItemValueData(CDataList::kFraction, kProgram, 3);
            (void)lists_.GetPGMItemValueData(CDataList::kItem25, kProgram, 25);
        }
        switch (slot.kind) {
            case Kind::Type:
                status.type = value;
                status.typeRead = true;
                break;
            case Kind::Rate: {
                // A stored rate the edit cannot show (negative, or beyond
                // 9999.9999) is left alone: the rate shows as unavailable and
                // is not written back.
                CPerEdit* rate = controls_[static_cast<std::size_t>(slot.status)].rate;
                status.rateRead = rate->SetPercent(value) == 1;
                break;
            }
            case Kind::Fraction:
                status.fraction = value;
                status.fractionRead = true;
                break;
            case Kind::Further:
                status.further[static_cast<std::size_t>(slot.index)] = value;
                status.furtherRead[static_cast<std::size_t>(slot.index)] = true;
                break;
            case Kind::Text:
                break;
        }
    }
}

int CTaxTableDlg::GetTypeIndex(int s) const {
    const Status& status = status_[static_cast<std::size_t>(s)];
    // Any type other than 2 maps through the tax type list; with the default list, 3 gives index 0
    // (inclusive). ShowTaxState shows any index other than 0 or 1 as other.
    if (status.type != 2) return lists_.GetDataItemIndex(CDataList::kTaxType, status.type);
    const bool furtherSet =
        std::any_of(status.further.begin(), status.further.end(), [](int32_t v) { return v != 0; });
    // Text made only of '0' and 'F' characters, such as "0FFF" or an empty text, is not other, but
    // "0A" is. With type 2, such a text and all-zero further values give the list index of 2
    // (exclusive, 1 by default); otherwise 99 marks other.
    const bool otherText = status.text.find_first_not_of("0F") != std::string::npos;
    if (furtherSet || otherText) return 99;
    return lists_.GetDataItemIndex(CDataList::kTaxType, 2);
}

void CTaxTableDlg::SetFractionEnabled(int s, bool enabled) {
    const StatusControls& c = controls_[static_cast<std::size_t>(s)];
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.fractionLabel, c.roundOff, c.omit, c.roundUp})
        w->setEnabled(enabled);
}

void CTaxTableDlg::ShowTaxState() {
    for (int s = 0; s < kStatusCount; ++s) {
        Status& status = status_[static_cast<std::size_t>(s)];
        const StatusControls& c = controls_[static_cast<std::size_t>(s)];

        // A rate edit is enabled only when its value was read; choosing other below can disable it
        // again.
        c.rate->setEnabled(status.rateRead);

        if (status.fractionRead) {
            SetFractionEnabled(s, true);
            const int index = lists_.GetDataItemIndex(CDataList::kFraction, status.fraction);
            // List index 1 checks omit, 2 checks round up, and any other index checks round off.
            // With the default list, a stored 90 gives index 2, round up.
            checkOnly(c.fractions, index == 1 ? c.omit : index == 2 ? c.roundUp : c.roundOff);
        } else {
            // An unread fraction shows round off, disabled, and CollectChoices leaves it alone.
            checkOnly(c.fractions, c.roundOff);
            SetFractionEnabled(s, false);
        }

        if (!status.typeRead) {
            // An unread type shows no radio checked and all three disabled. The rate and fraction
            // states set above stay as they are.
            checkOnly(c.types, nullptr);
            for (QRadioButton* r : {c.inclusive, c.exclusive, c.other}) r->setEnabled(false);
            continue;
        }
        c.inclusive->setEnabled(true);
        c.exclusive->setEnabled(true);
        const int index = GetTypeIndex(s);
        if (index == 0 || index == 1) {
            checkOnly(c.types, index == 0 ? c.inclusive : c.exclusive);
            c.other->setEnabled(false);
            // For inclusive or exclusive, the further text becomes F characters of the same
            // length, so a text read as "0F0" is written back as "FFF".
            status.text = fsOfLength(status.text);
        } else {
            checkOnly(c.types, c.other);
            c.other->setEnabled(true);
            // Other keeps the stored type code, so the same code is written back. Rate and
            // fraction are locked while other is chosen.
            status.otherValue = status.type;
            c.rate->setEnabled(false);
            SetFractionEnabled(s, false);
        }
    }
}

void CTaxTableDlg::ConfirmTypeChange(int s) {
    const StatusControls& c = controls_[static_cast<std::size_t>(s)];
    // Other is enabled only while the status shows its stored other type. Clicks on a status that
    // was already inclusive or exclusive do nothing more.
    if (!c.other->isEnabled()) return;
    // Any answer but Yes puts the check back on other and keeps every value.
    if (MessageBox(shellbox::kConfirmChange) != QMessageBox::Yes) {
        checkOnly(c.types, c.other);
        c.other->setFocus();
        return;
    }
    const Status& status = status_[static_cast<std::size_t>(s)];
    // Only what was read can be edited: a rate or fraction the program file
    // did not give stays unavailable.
    c.rate->setEnabled(status.rateRead);
    SetFractionEnabled(s, status.fractionRead);
    // After Yes, other is disabled, so the stored type cannot be chosen again in this dialog. The
    // further values are then reset.
    c.other->setEnabled(false);
    ResetOtherValues(s);
}

void CTaxTableDlg::ResetOtherValues(int s) {
    Status& status = status_[static_cast<std::size_t>(s)];
    // The user asked for the reset: the zeros are written, also over values
    // that could not be read.
    status.further.fill(0);
    status.furtherRead.fill(true);
    // The text keeps its length but becomes all F characters, for example "12" becomes "FF".
    status.text = fsOfLength(status.text);
}

void CTaxTableDlg::CollectChoices() {
    for (int s = 0; s < kStatusCount; ++s) {
        Status& status = status_[static_cast<std::size_t>(s)];
        const StatusControls& c = controls_[static_cast<std::size_t>(s)];
        // An unread type is left alone. A read type takes the code at list index 1 for exclusive
        // or index 0 for inclusive (2 and 3 by default), or otherValue for other. With no radio
        // checked it keeps the code that was read.
        if (status.typeRead) {
            if (c.exclusive->isChecked())
                status.type = lists_.GetData(CDataList::kTaxType, 1);
            else if (c.inclusive->isChecked())
                status.type = lists_.GetData(CDataList::kTaxType, 0);
            else if (c.other->isChecked())
                status.type = status.otherValue;
        }
        if (status.fractionRead) {
            // Maps the radio to a list index: omit is 1, round up is 2, and anything else is 0.
            // With the default list, omit writes 0 and round up writes 90.
            const int index = c.omit->isChecked() ? 1 : c.roundUp->isChecked() ? 2 : 0;
            status.fraction = lists_.GetData(CDataList::kFraction, index);
        }
    }
}

bool CTaxTableDlg::WriteTaxItems() {
    const CPgmHandle* handle = GetPgmHandle();
    if (handle == nullptr) return false;
    // Every value goes into one batch, so Commit writes either all added values or none.
    CPgmItemBatch batch(*handle);
    for (const int item : kItems) {
        tagPGMITEMFINDDATA find{};
        // An item the definition lacks counts as written.
        if (!findItem(*handle, item, find)) continue;
        const Slot slot = slotOf(item);
        const Status& status = status_[static_cast<std::size_t>(slot.status)];
        int32_t value = 0;
        switch (slot.kind) {
            case Kind::Type:
                if (!status.typeRead) continue;
                value = status.type;
                break;
            case Kind::Rate:
                if (!status.rateRead) continue;
                // A rate the edit cannot return as a number is skipped. OnUpdate has already
                // checked every enabled edit, so this affects only disabled ones.
                if (controls_[static_cast<std::size_t>(slot.status)].rate->GetPercent(value) == 0)
                    continue;
                break;
            case Kind::Fraction:
                if (!status.fractionRead) continue;
                value = status.fraction;
                break;
            // A further value that could not be read is left as it is in the
            // file rather than replaced by one the user never saw.
            case Kind::Further:
                if (!status.furtherRead[static_cast<std::size_t>(slot.index)]) continue;
                value = status.further[static_cast<std::size_t>(slot.index)];
                break;
            case Kind::Text:
                if (!status.textRead) continue;
                (void)batch.Add(&find, find.Record, status.text.c_str(),
                                static_cast<int>(status.text.size()));
                continue;
        }
        (void)batch.Add(&find, find.Record, &value, static_cast<int>(sizeof value));
    }
    // Only a Commit result of 1 counts as written.
    return batch.Commit() == 1;
}

void CTaxTableDlg::OnUpdate() {
    for (StatusControls& c : controls_) {
        // Only enabled rate edits are checked, since disabled ones could not be edited.
        if (!c.rate->isEnabled()) continue;
        int32_t value = 0;
        // On a bad rate, SetTrueValue is called on the edit and it takes the focus. Nothing is
        // asked or written.
        if (c.rate->GetPercent(value) == 0) {
            MessageBox(shellbox::kInputError);
            c.rate->SetTrueValue();
            c.rate->setFocus();
            return;
        }
    }
    // Declining the save confirmation leaves the dialog open with the entries unchanged.
    if (MessageBox(shellbox::kConfirmSave) != QMessageBox::Ok) return;
    CollectChoices();
    if (!WriteTaxItems()) {
        // Nothing was written; the entries stay for another try.
        MessageBox(shellbox::kWriteFailed);
        return;
    }
    // Only a successful write ends the dialog, as Accepted.
    EndToLauncher(QDialog::Accepted);
}

void CTaxTableDlg::OnCancel() {
    EndToLauncher(QDialog::Rejected);
}

void CTaxTableDlg::OnEscape() {
    // Escape works as Cancel: the dialog ends Rejected and the main window comes to the front.
    OnCancel();
}
