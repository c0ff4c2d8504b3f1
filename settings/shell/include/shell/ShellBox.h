#pragma once

// The message boxes the settings dialogs show: text key, buttons and icon.
// Texts and titles are keys of the language file; the dialog looks them up
// in its own section and then in "uibase".

#include <QMessageBox>

struct ShellBox {
    const char* textKey;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
};

namespace shellbox {

// Ask before writing the changes.
inline constexpr ShellBox kConfirmSave{"CRDS_COMFIRM_SAVE", QMessageBox::Ok | QMessageBox::Cancel,
                                       QMessageBox::Warning};
// Writing the program items failed.
inline constexpr ShellBox kWriteFailed{"CRDS_ERR_SETWRITE_FAILED", QMessageBox::Ok,
                                       QMessageBox::Critical};
// Ask before restoring the default values.
inline constexpr ShellBox kInitialize{"CRDS_INITIALIZE", QMessageBox::Ok | QMessageBox::Cancel,
                                      QMessageBox::Warning};
// A value entered is invalid.
inline constexpr ShellBox kInputError{"CRDS_ERR_INPUT", QMessageBox::Ok, QMessageBox::Warning};
// Ask before a change that resets other settings.
inline constexpr ShellBox kConfirmChange{"CRDS_MSG_CONFIRMCHANGE",
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning};
// The title of these boxes.
inline constexpr const char* kTitle1 = "CRDS_MSGBOX_TITLE1";

}  // namespace shellbox
