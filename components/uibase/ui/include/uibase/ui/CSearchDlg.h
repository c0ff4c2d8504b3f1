#pragma once

// The modeless search window of the item lists: jump to a record number or
// look for a text (match case, whole value). Each press of Search stores one
// request and posts an event of type kSearchEvent (0x800A) to the owner;
// the owner asks IsDoSearch and takes the request with GetSearchData. The
// window stays open until Close, Escape or the title-bar close.
//
// Controls (property "ctrlId"): 1001 jump radio, 1002 text radio, 1003
// record number (CNumEdit, 5 digits), 1004 text, 1005 match case, 1006 whole
// value, 1 Search, 2 Close. Captions are keys of the section "uibase".

#include "uibase/pgmitem_records.h"
#include "uibase/ui/uibase_ui_export.h"

#include <QDialog>
#include <QEvent>

class CNumEdit;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class UIBASE_UI_API CSearchDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr QEvent::Type kSearchEvent = static_cast<QEvent::Type>(0x800A);

    // `owner` receives the events; it must not be null for them to arrive.
    explicit CSearchDlg(QWidget* owner);

    // True while a request waits to be taken.
    [[nodiscard]] bool IsDoSearch() const { return pending_; }
    // The last request; taking it clears IsDoSearch.
    tagSEARCHDATA GetSearchData();

signals:
    void searchRequested();

private:
    void OnSearch();

    QRadioButton* jump_;
    QRadioButton* find_;
    CNumEdit* record_;
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeValue_;
    tagSEARCHDATA data_;
    bool pending_ = false;
};
