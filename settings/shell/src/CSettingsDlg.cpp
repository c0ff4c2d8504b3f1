/*
 * Base dialog for settings programs. It translates its children from the program's XML section and
 * then from the common "uibase" section, and switches to right-to-left layout when the model info
 * asks for Arabic RTL reading. It restores and saves its placement under the profile root, keyed
 * by the window title. OnInitDialog runs the derived class's InitControls between translation and
 * placement loading. Ending or closing the dialog brings the main window back to the front.
 */
#include "shell/CSettingsDlg.h"

#include "shell/CDialogPlacement.h"
#include "shell/CHelpManual.h"

#include "uibase/ui/CMainWndCtrl.h"

#include "regcore/CMdlInfo.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/ui/CManageWnd.h"
#include "regcore/ui/LangWidgets.h"

#include "platform/codepage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace {

// Resource texts are in the system code page and are converted to UTF-8 before they reach Qt.
QString fromSystem(const std::string& text) {
    return QString::fromStdString(platform::codepage::toUtf8(text));
}

}  // namespace

CSettingsDlg::CSettingsDlg(int resourceId, std::string section, const std::string& windowClass,
                           QWidget* parent)
    : CPgmDialog(resourceId, parent), section_(std::move(section)) {
    setObjectName(QString::fromStdString(windowClass));
    setProperty("windowClass", QString::fromStdString(windowClass));
}

CSettingsDlg::~CSettingsDlg() {
    // Placement is saved only for an initialised dialog. It is keyed by the title converted back
    // to the system code page, the same key OnInitDialog loads with.
    if (keepsPlacement_ && IsInitialised())
        (void)CDialogPlacement::Save(this, profileRoot_,
                                     platform::codepage::fromUtf8(windowTitle().toStdString()));
}

std::string CSettingsDlg::LoadText(const std::string& key) const {
    // A key missing from the program's section (an empty result) is looked up again in the common
    // "uibase" section.
    std::string text = LoadXmlResString(section_, key);
    if (text.empty()) text = LoadXmlResString("uibase", key);
    return text;
}

QMessageBox::StandardButton CSettingsDlg::MessageBox(const ShellBox& box, const char* titleKey) {
    QMessageBox message(box.icon, fromSystem(LoadText(titleKey)), fromSystem(LoadText(box.textKey)),
                        box.buttons, this);
    message.setObjectName(QStringLiteral("shellMessageBox"));
    message.setProperty("textKey", QString::fromLatin1(box.textKey));
    // Message boxes follow the right-to-left choice made in OnInitDialog.
    if (rtl_) message.setLayoutDirection(Qt::RightToLeft);
    return static_cast<QMessageBox::StandardButton>(message.exec());
}

void CSettingsDlg::OnInitDialog() {
    CMdlInfo info;
    // Right-to-left is used only when both model flags are 1.
    if (info.GetConvertArabic() == 1 && info.GetArabicRTLReading() == 1) {
        rtl_ = true;
        CManageWnd::ChangeLayOutRTLAllChildren(this);
    }
    SetWinLangXmlTextAllChildren(section_, this);
    // Keys the program's section lacks come from the common section.
    SetWinLangXmlTextAllChildren("uibase", this);
    // InitControls runs after translation, so texts it sets are not overwritten by it. Placement
    // is loaded afterwards, once the controls are built.
    InitControls();
    if (keepsPlacement_)
        (void)CDialogPlacement::Load(this, profileRoot_,
                                     platform::codepage::fromUtf8(windowTitle().toStdString()));
    CMainWndCtrl::SetCurrentWndHandle(this);
}

void CSettingsDlg::OnHelp() {
    (void)CHelpManual::Show(this);
}

void CSettingsDlg::OnEscape() {
    EndToLauncher(QDialog::Rejected);
}

void CSettingsDlg::EndToLauncher(int result) {
    // The main window comes to the front first, then the dialog ends with `result`; Escape, for
    // example, ends it with Rejected.
    CMainWndCtrl::BringMainWndToFront();
    done(result);
}

void CSettingsDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return or Enter with no modifier, or with only the keypad modifier, clicks the
            // focused push button if it is enabled and visible. The key is accepted in every case,
            // so the base handler never sees it.
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                if (auto* button = qobject_cast<QPushButton*>(focusWidget());
                    button != nullptr && button->isEnabled() && button->isVisible())
                    button->click();
            }
            event->accept();
            return;
        case Qt::Key_Escape:
            event->accept();
            OnEscape();
            return;
        case Qt::Key_F1:
            event->accept();
            OnHelp();
            return;
        default:
            CPgmDialog::keyPressEvent(event);
    }
}

void CSettingsDlg::closeEvent(QCloseEvent* event) {
    // The current window handle that OnInitDialog set is cleared when the dialog closes.
    CMainWndCtrl::SetCurrentWndHandle(nullptr);
    CMainWndCtrl::BringMainWndToFront();
    CPgmDialog::closeEvent(event);
}
