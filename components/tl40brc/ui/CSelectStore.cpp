/*
 * Shows a modal list of the stores that use a given model and reports which store the user picks.
 * SelectStore gets the stores from CTL40edbStoreList and may sort them. It warns when none
 * qualify; otherwise it builds and runs the dialog and reads the store number saved on the chosen
 * item. While the dialog runs, g_shown points to it, so CloseSSBar can reject it from elsewhere.
 * Texts come from the "tl40brc" resources, with fixed English fallbacks.
 */
#include "tl40brc/ui/CSelectStore.h"

#include "tl40brc/CTL40edbStoreList.h"

#include "regcore/LoadXmlResString.h"

#include "platform/codepage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An empty resource string uses the fallback; resource text is converted from the system code page
// to UTF-8 before Qt gets it.
QString text(const char* key, const char* fallback) {
    const std::string t = LoadXmlResString("tl40brc", key);
    return QString::fromStdString(t.empty() ? std::string(fallback)
                                            : platform::codepage::toUtf8(t));
}

// QPointer turns null by itself when the stack dialog is destroyed, so CloseSSBar cannot reach a
// dialog that has gone.
QPointer<QDialog> g_shown;

}  // namespace

// storeNo is written only when a store is chosen. The return value is 1 then, otherwise 0, and a
// non-null result gets the same value.
int CSelectStore::SelectStore(int* result, int* storeNo, int modelNo, int numbers, int sorted,
                              int kind, int preselect) {
    int answer = 0;
    auto stores = CTL40edbStoreList::StoresWithModel(modelNo, kind);
    // stable_sort keeps the list's own order among stores with equal numbers.
    if (sorted == 1) {
        std::stable_sort(stores.begin(), stores.end(),
                         [](const auto& a, const auto& b) { return a.StoreNo < b.StoreNo; });
    }
    if (stores.empty()) {
        QMessageBox::warning(parent_, text("CRDS_TITLE_SELECTSTORE", "Select store"),
                             text("CRDS_ERR_NOSTORE", "No store has this model."));
    } else {
        QDialog dialog(parent_);
        dialog.setObjectName(QStringLiteral("selectStore"));
        dialog.setWindowTitle(text("CRDS_TITLE_SELECTSTORE", "Select store"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(
            new QLabel(text("CRDS_MSG_SELECTSTORE", "Choose the store to read from:")));
        auto* list = new QListWidget;
        list->setObjectName(QStringLiteral("storeList"));
        for (const STORE_EDB& s : stores) {
            QString label = QString::fromStdString(platform::codepage::toUtf8(s.StoreName));
            // With numbers set to 1, store 7 named "Harbour" shows as "007  Harbour".
            if (numbers == 1)
                label = QStringLiteral("%1  %2").arg(s.StoreNo, 3, 10, QLatin1Char('0')).arg(label);
            auto* item = new QListWidgetItem(label, list);
            item->setData(Qt::UserRole, s.StoreNo);
        }
        // Without preselect, no row is current, and OK does nothing until the user picks one.
        if (preselect == 1) list->setCurrentRow(0);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(buttons);
        // OK accepts only with a current item; a double-click accepts directly.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            if (list->currentItem() != nullptr) dialog.accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
        dialog.resize(360, 280);
        g_shown = &dialog;
        // The number comes from the item's Qt::UserRole data, not from the row index, so sorting
        // cannot mix up rows and stores.
        if (dialog.exec() == QDialog::Accepted && list->currentItem() != nullptr) {
            *storeNo = list->currentItem()->data(Qt::UserRole).toInt();
            answer = 1;
        }
    }
    // Also reached after the no-store warning, so the caller then gets 0.
    if (result != nullptr) *result = answer;
    return answer;
}

// Rejecting makes exec return Rejected, so the pending SelectStore reports 0.
void CSelectStore::CloseSSBar() {
    if (g_shown) g_shown->reject();
    g_shown = nullptr;
}
