// Programs read INI values, paths and texts from several threads while
// another thread writes: every read sees a whole value, old or new. Run
// under ThreadSanitizer by scripts/test.sh.

#include "regcore/CCtrlCmn.h"
#include "regcore/CResourceLangDatas.h"
#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class ConcurrentReadTest : public testsupport::SandboxTest {
protected:
    // Gives the process-wide texts one known entry, so the readers can check LoadXmlResString
    // against a fixed value.
    void SetUp() override {
        testsupport::Sandbox::writeFile(
            langFile(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TL40LANG version=\"1\">\n"
            "<section name=\"regcore\"><text key=\"CRDS_MODE_PRO\">Professional</text>"
            "</section>\n</TL40LANG>\n");
        ASSERT_EQ(ReloadLangDatas(), 1);
    }
    void TearDown() override {
        // Removes the file and reloads, so later tests see no texts from this one.
        std::filesystem::remove(langFile());
        (void)ReloadLangDatas();
    }
    std::filesystem::path langFile() const { return sandbox.installDir() / "TL40LANG.xml"; }
};

TEST_F(ConcurrentReadTest, ReadersSeeWholeValuesWhileAWriterChangesThem) {
    const std::string ini = (sandbox.root() / "model.ini").string();
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    ASSERT_EQ(CCtrlCmn().SetIniFileString(ini, "S", "k", first.c_str()), 1);
    char expectedDb[260];
    // The path is read once before any thread starts, and every reader compares its own reads with
    // it.
    ASSERT_EQ(AecrbsGetTL40DataBasePath(expectedDb), 1);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            CCtrlCmn ctrl;
            std::string value;
            char db[260];
            while (!stop.load()) {
                // A read that fails, or that returns anything other than one of the two
                // 64-character values, counts as a torn or lost value.
                if (ctrl.GetIniFileString(ini, "S", "k", value) != 1 ||
                    (value != first && value != second))
                    ++bad;
                if (LoadXmlResString("regcore", "CRDS_MODE_PRO") != "Professional") ++bad;
                if (AecrbsGetTL40DataBasePath(db) != 1 || std::string(db) != expectedDb) ++bad;
            }
        });
    }
    CCtrlCmn writer;
    // Odd rounds write first and even rounds write second, so the stored value flips 40 times
    // while the readers loop.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(writer.SetIniFileString(ini, "S", "k", (i % 2 ? first : second).c_str()), 1);
    // Readers poll this flag, so they keep reading until the writer has finished all its writes.
    // join then waits for each of them.
    stop = true;
    for (std::thread& reader : readers) reader.join();
    // bad is atomic because all three readers may increment it at the same time.
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
