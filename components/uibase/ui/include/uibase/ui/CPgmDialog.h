#pragma once

// The base of the dialogs that edit program items: a dialog that carries the
// id of its form (property "ctrlId") and the program-item handle it works
// with, and that runs its initialisation once, just before it is first
// shown (OnInitDialog), when its controls exist and its size is known.

#include "uibase/ui/uibase_ui_export.h"

#include <QDialog>

class CPgmHandle;
class QShowEvent;

class UIBASE_UI_API CPgmDialog : public QDialog {
    Q_OBJECT

public:
    CPgmDialog(int resourceId, QWidget* parent);
    ~CPgmDialog() override;

    // The handle the dialog reads and writes through; it must outlive the
    // dialog's use of it. Null until set.
    void SetPgmHandle(CPgmHandle* handle) { handle_ = handle; }
    [[nodiscard]] CPgmHandle* GetPgmHandle() const { return handle_; }

    [[nodiscard]] int GetResourceId() const { return resourceId_; }
    // True once OnInitDialog has run.
    [[nodiscard]] bool IsInitialised() const { return initialised_; }

protected:
    // Runs once, before the dialog is first shown. The base does nothing.
    virtual void OnInitDialog() {}

    void showEvent(QShowEvent* event) override;

private:
    int resourceId_;
    CPgmHandle* handle_ = nullptr;
    bool initialised_ = false;
};
