// The runtime's core, linked without Qt: this program links the core objects
// alone, so a call into the Qt part from the core fails its link. The
// database operations run their jobs through the progress runner; without
// the Qt part the default runs them on the calling thread, without a window.

#include "../aecrdb_test_support.h"

#include "regcore/CResourceLangDatas.h"
#include "regcore/ProgressRunner.h"

#include <string>
#include <thread>

namespace aecrdbtest {
namespace {

std::thread::id g_workThread;

int recordThread(int intArg, void*) {
    g_workThread = std::this_thread::get_id();
    return intArg;
}

int throwing(int, void*) {
    throw std::bad_alloc();
}

TEST(CoreProgressRunner, DefaultRunsTheJobOnTheCallingThread) {
    regcore::ProgressRunner& runner = regcore::progressRunner();
    g_workThread = {};
    EXPECT_EQ(runner.Run(12, "Title", "Message", recordThread, nullptr), 12);
    EXPECT_EQ(g_workThread, std::this_thread::get_id());
    EXPECT_EQ(runner.Run(0, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(runner.Run(1, "Title", "Message", throwing, nullptr), 0);
}

// Records what the database core hands over, then runs the job.
class RecordingRunner final : public regcore::ProgressRunner {
public:
    int Run(int intArg, const char* title, const char* message, Work work, void* ptrArg) override {
        ++calls;
        this->title = title != nullptr ? title : "";
        this->message = message != nullptr ? message : "";
        return work(intArg, ptrArg);
    }
    int calls = 0;
    std::string title;
    std::string message;
};

class CoreDatabaseTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sandbox.writeFile(sandbox.installDir() / "TL40LANG.xml",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TL40LANG version=\"1\">\n"
                          "<section name=\"regcore\">"
                          "<text key=\"CRDS_RUL_MSG_DATABASE\">Database</text>"
                          "<text key=\"CRDS_RUL_MSG_BACKUPSYSTEM\">Backing up</text>"
                          "</section>\n</TL40LANG>\n");
        ASSERT_EQ(ReloadLangDatas(), 1);
    }
    void TearDown() override {
        (void)regcore::installProgressRunner(nullptr);
        std::filesystem::remove(sandbox.installDir() / "TL40LANG.xml");
        (void)ReloadLangDatas();
        DbTest::TearDown();
    }
};

TEST_F(CoreDatabaseTest, OperationsUnderTheDialogFlagRunWithoutAWindow) {
    const fs::path db = makeDatabase();
    Connection dbc;
    ASSERT_EQ(run(dbc.get(), AECRDB_OP_BACKUP, backupDir().string(), 1), 1);
    EXPECT_EQ(snapshot(backupDir() / "ecrsbkup"), snapshot(db));
    EXPECT_EQ(run(dbc.get(), AECRDB_OP_RESTORECONNECT, backupDir().string(), 1), 0);
}

TEST_F(CoreDatabaseTest, TheInstalledRunnerGetsTheJobWithItsTexts) {
    makeDatabase();
    RecordingRunner recorder;
    EXPECT_EQ(regcore::installProgressRunner(&recorder), nullptr);
    Connection dbc;
    // Without the dialog flag the job runs directly.
    ASSERT_EQ(run(dbc.get(), AECRDB_OP_BACKUP, backupDir().string(), 0), 1);
    EXPECT_EQ(recorder.calls, 0);
    ASSERT_EQ(run(dbc.get(), AECRDB_OP_BACKUP, backupDir().string(), 1), 1);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.title, "Database");
    EXPECT_EQ(recorder.message, "Backing up");
    EXPECT_EQ(regcore::installProgressRunner(nullptr), &recorder);
    EXPECT_NE(&regcore::progressRunner(), &recorder);
}

}  // namespace
}  // namespace aecrdbtest
