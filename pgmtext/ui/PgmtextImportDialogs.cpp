/*
 * Supplies the Qt versions of the import prompts: the range choice through CRangeDlg and the store
 * choice through CSelectStore. PgmtextInstallImportDialogs registers the single static instance
 * with CPgmtextImportDialogs.
 */
#include "pgmtext/ui/PgmtextImportDialogs.h"

#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/ui/CRangeDlg.h"

#include "tl40brc/ui/CSelectStore.h"

#include <QApplication>

namespace {

class ImportDialogs final : public CPgmtextImportDialogs {
public:
    int SelectRange(int allOnly, int* range) override {
        CRangeDlg dialog(allOnly, QApplication::activeWindow());
        // A cancelled dialog returns 0 and leaves *range untouched.
        if (dialog.exec() != QDialog::Accepted) return 0;
        *range = dialog.GetRange();
        return 1;
    }
    int SelectStore(int modelNo, int kind, int* storeNo) override {
        CSelectStore selector(QApplication::activeWindow());
        int result = 0;
        selector.SelectStore(&result, storeNo, modelNo, 1, 1, kind, 1);
        // The store bar is closed whatever SelectStore reported, and that result is passed back
        // unchanged.
        selector.CloseSSBar();
        return result;
    }
};

ImportDialogs g_dialogs;

}  // namespace

void PgmtextInstallImportDialogs() {
    CPgmtextImportDialogs::Install(&g_dialogs);
}
