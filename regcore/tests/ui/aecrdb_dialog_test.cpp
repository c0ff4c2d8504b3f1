// Maintenance operations run under the progress dialog.

#include "../aecrdb_test_support.h"

#include "platform/profile.h"
#include "regcore/CResourceLangDatas.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <string_view>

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

// The dialog's title and message come from the "regcore" texts: one title for
// every operation, one message per operation.
TEST_F(DbTest, TheDialogShowsTheDatabaseTitleAndTheOperationsMessage) {
    constexpr std::string_view kLang = R"(<?xml version="1.0" encoding="UTF-8"?>
<TL40LANG version="1">
  <section name="regcore">
    <text key="CRDS_RUL_MSG_DATABASE">DB title</text>
    <text key="CRDS_RUL_MSG_INITIALIZESYSTEM">init text</text>
    <text key="CRDS_RUL_MSG_BACKUPSYSTEM">backup text</text>
    <text key="CRDS_RUL_MSG_RESTORESYSTEM">restore text</text>
    <text key="CRDS_RUL_MSG_BACKUPCONNECTINFO">backup connect text</text>
    <text key="CRDS_RUL_MSG_RESTORECONNECTINFO">restore connect text</text>
    <text key="CRDS_RUL_MSG_BACKUP">Backup folder</text>
  </section>
</TL40LANG>
)";
    const fs::path langFile = sandbox.appDataRoot() / "TL40LANG.xml";
    testsupport::Sandbox::writeFile(langFile, kLang);
    // The texts go again however the test ends, so that no later test sees them.
    struct Unload {
        fs::path file;
        ~Unload() {
            std::error_code ec;
            fs::remove(file, ec);
            (void)ReloadLangDatas();
        }
    } unload{langFile};
    ASSERT_EQ(ReloadLangDatas(), 1);
    makeDatabase();
    Connection dbc;

    struct Case {
        int code;
        const char* message;
    };
    // In this order each operation finds what it needs from the one before.
    const Case cases[] = {
        {AECRDB_OP_INITIALIZE, "init text"},
        {AECRDB_OP_BACKUP, "backup text"},
        {AECRDB_OP_RESTORE, "restore text"},
        {AECRDB_OP_BACKUPCONNECT, "backup connect text"},
        {AECRDB_OP_RESTORECONNECT, "restore connect text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QString title;
        QString message;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                title = dialog->windowTitle();
                if (auto* label = dialog->findChild<QLabel*>("message")) message = label->text();
            }
        });
        EXPECT_EQ(run(dbc.get(), c.code, backupDir().string(), 1), 1);
        EXPECT_EQ(title, QStringLiteral("DB title"));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

}  // namespace
}  // namespace aecrdbtest
