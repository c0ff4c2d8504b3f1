#pragma once

// The list of program files a CSV export or import offers; the user picks
// one.

#include "pgmcsv/pgmcsv_export.h"

#include "tl40brc/edb_records.h"

#include <QDialog>

class QTreeWidget;
class QPushButton;
class QLabel;

class PGMCSV_API CFileListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFileListDlg(QWidget* parent = nullptr);

    // Set before exec(): 1 export, 0 import; the store and the kind.
    int m_nMode = 1;
    int m_nStoreNo = 0;
    int m_nKind = 0;
    // The chosen file number after OK.
    int m_nSelectFileNo = -1;
    // The caption of the dialog's message boxes.
    QString m_strCaption = QStringLiteral("CSV operation");
    STORE_EDB m_Store{};
    MODEL_EDB m_Model{};

    int exec() override;

    [[nodiscard]] QTreeWidget* List() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void OnOK();

    QTreeWidget* list_;
    QLabel* title_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
