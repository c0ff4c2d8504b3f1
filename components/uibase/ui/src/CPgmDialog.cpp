/*
 * Dialog base that tags itself with its resource id as "ctrlId" and runs OnInitDialog once, on the
 * first show, before Qt's own show handling.
 */
#include "uibase/ui/CPgmDialog.h"

#include <QShowEvent>

CPgmDialog::CPgmDialog(int resourceId, QWidget* parent) : QDialog(parent), resourceId_(resourceId) {
    setProperty("ctrlId", resourceId);
}

CPgmDialog::~CPgmDialog() = default;

void CPgmDialog::showEvent(QShowEvent* event) {
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
