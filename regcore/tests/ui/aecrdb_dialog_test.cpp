// Maintenance operations run under the progress dialog.

#include "../aecrdb_test_support.h"

#include "platform/profile.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace aecrdbtest {
namespace {

TEST_F(DbTest, OperationsRunUnderTheProgressDialogAndReturnTheirResult) {
    const fs::path db = makeDatabase();
    Connection dbc;
    // Fires inside the dialog's own event loop, while the work runs.
    bool dialogShown = false;
    QTimer::singleShot(0, [&] { dialogShown = QApplication::activeModalWidget() != nullptr; });
    ASSERT_EQ(run(dbc.get(), AECRDB_OP_BACKUP, backupDir().string(), 1), 1);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closed itself";
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), snapshot(db));
    EXPECT_EQ(platform::profile::readString((backupDir() / "ecrsbkup.ini").string(), "ECRSBACKUP",
                                            "BACKUPTYPE"),
              "SYSTEMBACKUP");

    // A failing operation reports its failure through the dialog too.
    EXPECT_EQ(run(dbc.get(), AECRDB_OP_RESTORECONNECT, backupDir().string(), 1), 0);
    EXPECT_EQ(run(dbc.get(), AECRDB_OP_DELETEDATA, backupDir().string(), 1), 0);
}

}  // namespace
}  // namespace aecrdbtest
