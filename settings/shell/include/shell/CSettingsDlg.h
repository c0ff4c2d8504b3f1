#pragma once

// The main dialog of a settings program: what every such dialog does apart
// from its own controls.
//
// - When it is first shown: right-to-left layout of the dialog and all its
//   children when the system INI turns on both Arabic conversion and
//   right-to-left reading; the keys on its controls replaced by their texts
//   (its own section, see LoadText); the program's own initialisation
//   (InitControls); then it registers as the launcher's current tool window.
// - Title-bar close (or Alt+F4): clears the current tool window, gives the
//   launcher the foreground, and closes as cancelled.
// - Enter never ends the dialog: with the focus on a push button it clicks
//   that button, anywhere else it is ignored. Escape acts as OnEscape
//   (cancel, unless the program decides otherwise); F1 opens the manual.
// - Programs that keep a placement (a profile root is set and
//   SetKeepsPlacement(true)) load it when initialised and save it when the
//   dialog is destroyed, under the section named after its title.
//
// The window class of the program is the dialog's object name and its
// property "windowClass".

#include "shell/ShellBox.h"

#include "uibase/ui/CPgmDialog.h"

#include <QMessageBox>

#include <string>

class QCloseEvent;
class QKeyEvent;

class CSettingsDlg : public CPgmDialog {
    Q_OBJECT

public:
    CSettingsDlg(int resourceId, std::string section, const std::string& windowClass,
                 QWidget* parent);
    ~CSettingsDlg() override;

    [[nodiscard]] const std::string& GetSection() const { return section_; }

    // The text of `key`: the program's section first, then "uibase"; empty
    // when neither has it.
    [[nodiscard]] std::string LoadText(const std::string& key) const;

    // Shows `box` with the text of its key and the title of `titleKey`,
    // owned by this dialog; the button pressed.
    QMessageBox::StandardButton MessageBox(const ShellBox& box,
                                           const char* titleKey = shellbox::kTitle1);

    // Where the program's placements live (set by the shell).
    void SetProfileRoot(const std::string& root) { profileRoot_ = root; }
    void SetKeepsPlacement(bool keeps) { keepsPlacement_ = keeps; }

    // True when the dialog was switched to right-to-left layout.
    [[nodiscard]] bool IsLayoutRTL() const { return rtl_; }

public slots:
    // Opens the tools manual for this dialog.
    void OnHelp();

protected:
    // The program's own initialisation, after the texts are in place.
    virtual void InitControls() {}
    // Escape: ends as cancelled through EndToLauncher.
    virtual void OnEscape();

    // Gives the launcher the foreground and ends the dialog with `result`.
    void EndToLauncher(int result);

    void OnInitDialog() final;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string section_;
    std::string profileRoot_;
    bool keepsPlacement_ = false;
    bool rtl_ = false;
};
