/*
 * A modal list of the program files that a store's model offers, from which the user picks one for
 * CSV export or import. The caller sets the mode, store number, kind and caption on the public
 * members, then calls exec(), which fills the list from the store and model databases and the
 * model's settings before showing it. OK, a double-click or Return takes the selected row, turns
 * its hidden three-digit number back into m_nSelectFileNo and accepts. With no row selected, a
 * warning box is shown and the dialog stays open.
 */
#include "pgmcsv/ui/CFileListDlg.h"

#include "pgmcsv/CPgmcsvUi.h"

#include "pgmtext/CPgmtextRegKivPgmFile.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40brc/ui/CTL40hlp.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "platform/codepage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// Looked-up texts are converted from the code page to UTF-8 before they reach Qt.
QString text(const char* key) {
    return QString::fromStdString(platform::codepage::toUtf8(CPgmcsvUi::LoadText(key)));
}

void tint(QPushButton* button, int r, int g, int b) {
    button->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);").arg(r).arg(g).arg(b));
}

}  // namespace

CFileListDlg::CFileListDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fileListDlg"));
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("16004"));
    layout->addWidget(title_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("16003"));
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setColumnCount(2);
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("16001"));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("20006"));
    for (QPushButton* b : {ok_, cancel_}) {
        // No button is auto-default, so QDialog does not take Return for itself; keyPressEvent
        // decides what Return does.
        b->setAutoDefault(false);
        b->setFixedSize(112, 32);
    }
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel_);
    row->addStretch();
    layout->addLayout(row);
    connect(ok_, &QPushButton::clicked, this, &CFileListDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
    resize(340, 360);
}

int CFileListDlg::exec() {
    // Filled on every exec() rather than in the constructor, so members set after construction
    // take effect.
    Fill();
    if (parentWidget() != nullptr) {
        move(parentWidget()->window()->geometry().center() - rect().center());
    }
    return QDialog::exec();
}

void CFileListDlg::Fill() {
    CTL40edbStore().GetStoreFromStoreNo(m_nStoreNo, &m_Store);
    // Kind 1 takes the store's KIV model; any other kind takes its register model.
    const int modelNo = m_nKind == 1 ? m_Store.KivModelNo : m_Store.RegModelNo;
    if (m_nKind == 1) {
        CTL40edbKivModel models;
        models.InitMemberVariable();
        models.GetModelFromModelNo(modelNo, &m_Model);
    } else {
        CTL40edbModel models;
        models.InitMemberVariable();
        models.GetModelFromModelNo(modelNo, &m_Model);
    }
    setWindowTitle(m_strCaption);
    list_->clear();
    list_->setHeaderLabels({text("CRDS_LIST_ID"), text("CRDS_LIST_TITLE")});
    // Column 0 keeps the file number for OnOK but is zero wide and hidden; only the title column
    // is seen.
    list_->setColumnWidth(0, 0);
    list_->setColumnHidden(0, true);
    list_->setColumnWidth(1, 280);

    std::vector<int> files;
    // Mode 1 lists the export files; any other mode lists the import files.
    if (m_nMode == 1) {
        const CTL40iniRegKivFILE_EXPORT list(m_Model.ModelName, m_nStoreNo, m_nKind);
        for (int i = 0, n = list.GetValueCount(); i < n; ++i) {
            int fileNo = 0;
            if (list.GetValueFromIndex(i, &fileNo) == 1) files.push_back(fileNo);
        }
    } else {
        const CTL40iniRegKivFILE_IMPORT list(m_Model.ModelName, m_nStoreNo, m_nKind);
        for (int i = 0, n = list.GetFileValueCount(); i < n; ++i) {
            int fileNo = 0;
            if (list.GetFileValueFromIndex(i, &fileNo) == 1) files.push_back(fileNo);
        }
    }
    const CTL40iniRegKivPGMFILES titles(m_Model.ModelName, m_nStoreNo, m_nKind);
    const CPgmtextRegKivPgmFile naming;
    for (const int fileNo : files) {
        char title[CTL40iniRegKivPGMFILES::kTitleSize] = {};
        titles.GetValueFromFileNo(fileNo, title);
        QString shown = QString::fromStdString(platform::codepage::toUtf8(title));
        if (m_nMode == 1 && fileNo == 92) shown = QStringLiteral("Data integration format");
        char number[16] = {};
        // Numbers are padded to three digits, so file 20 is shown and stored as 020.
        naming.ConvFileNoToString(fileNo, number, 3);
        auto* item = new QTreeWidgetItem(list_, {QString::fromLatin1(number), shown});
        // The check box is only shown; OnOK goes by the selection, not by check state.
        item->setCheckState(1, Qt::Unchecked);
    }
    title_->setText(text("CRDS_FILELIST_TITLEMSG"));
    ok_->setText(text("CRDS_LABEL_OK"));
    cancel_->setText(text("CRDS_LABEL_CANCEL"));
    tint(ok_, 191, 201, 255);
    tint(cancel_, 255, 191, 191);
}

void CFileListDlg::OnOK() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, m_strCaption, text("CRDS_ERR_NOTSELECT"),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("pgmcsvMessage"));
        box.exec();
        return;
    }
    const CPgmtextRegKivPgmFile naming;
    // Reads back the hidden column, so a selected row holding 020 yields 20.
    m_nSelectFileNo = naming.ConvFileNoToInt(selected.front()->text(0).toLatin1().constData());
    accept();
}

void CFileListDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return or Enter clicks Cancel only when Cancel has focus; anywhere else, the list
            // included, it acts as OK.
            if (focusWidget() == cancel_) {
                cancel_->click();
            } else {
                OnOK();
            }
            return;
        case Qt::Key_F1:
        case Qt::Key_Help:
            CTL40hlp::ShowHelpToolManual(this);
            return;
        // Other keys, Escape among them, keep QDialog's handling.
        default:
            QDialog::keyPressEvent(event);
    }
}
