/*
 * Implements the CPgmcsvUi callbacks with Qt dialogs, and one static instance of it is handed to
 * CPgmcsvUi::Install. Strings arrive in the codepage module's encoding and are converted to UTF-8
 * for Qt, and chosen paths are converted back. Each dialog is modal and parented to the active
 * window. The selection methods return 1 and fill their out-parameter only when the user accepts;
 * otherwise they return 0.
 */
#include "pgmcsv/ui/PgmcsvDialogs.h"

#include "pgmcsv/CPgmcsvUi.h"
#include "pgmcsv/ui/CFileListDlg.h"

#include "platform/codepage.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Converts an incoming string to UTF-8 with platform::codepage::toUtf8 so that QString reads it
// correctly.
QString fromSystem(const std::string& text) {
    return QString::fromStdString(platform::codepage::toUtf8(text));
}

QString filter() {
    char text[64];
    // Produces "CSV File (*.CSV)", so both file dialogs list only files with that extension.
    std::snprintf(text, sizeof text, "%s File (*.%s)", "CSV", "CSV");
    return QString::fromLatin1(text);
}

class Dialogs final : public CPgmcsvUi {
public:
    int SelectProgramFile(int mode, int storeNo, int kind, int* fileNo) override {
        CFileListDlg dialog(QApplication::activeWindow());
        dialog.m_nMode = mode;
        dialog.m_nStoreNo = storeNo;
        dialog.m_nKind = kind;
        // On cancel, *fileNo is left untouched and the method returns 0.
        if (dialog.exec() != QDialog::Accepted) return 0;
        *fileNo = dialog.m_nSelectFileNo;
        return 1;
    }
    int SaveFileName(const std::string& folder, const std::string& proposed,
                     std::string* chosen) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setObjectName(QStringLiteral("pgmcsvSave"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        dialog.setNameFilter(filter());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(fromSystem(folder));
        dialog.selectFile(fromSystem(proposed));
        // A rejected dialog or an empty selection returns 0 without writing *chosen.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
        *chosen = platform::codepage::fromUtf8(dialog.selectedFiles().front().toStdString());
        return 1;
    }
    int OpenFileName(const std::string& folder, std::string* chosen) override {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setObjectName(QStringLiteral("pgmcsvOpen"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        dialog.setNameFilter(filter());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(fromSystem(folder));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
        *chosen = platform::codepage::fromUtf8(dialog.selectedFiles().front().toStdString());
        return 1;
    }
    void Message(const std::string& text, const std::string& caption) override {
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Warning, fromSystem(caption), fromSystem(text),
                        QMessageBox::Ok, owner);
        box.setObjectName(QStringLiteral("pgmcsvMessage"));
        // The stay-on-top flag, raise and activate keep the warning in front of other windows
        // before exec blocks.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
        box.exec();
    }
};

// Has static storage, so the pointer given to Install stays valid for the whole run.
Dialogs g_dialogs;

}  // namespace

void PgmcsvInstallDialogs() {
    CPgmcsvUi::Install(&g_dialogs);
}
