// The one separator and root policy of the runtime: every function that
// makes folders reads "\\" and "/" alike and never creates a root.

#include "regcore/CCtrlCmn.h"
#include "regcore/aecrbs_paths.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class FolderPolicyTest : public testsupport::SandboxTest {
protected:
    // Every folder below the sandbox root whose name holds a backslash.
    int foldersNamedWithBackslashes() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(sandbox.root()))
            if (entry.path().filename().string().find('\\') != std::string::npos) ++count;
        return count;
    }
};

// Regression: AecrbsMakeDirectory made folders literally named "t\\a" and
// "t\\a\\b" beside each other while CCtrlCmn::CreateOneDir made t/a/b.
TEST_F(FolderPolicyTest, MakeDirectoryReadsBackslashesAsSeparators) {
    const std::string base = sandbox.root().string();
    EXPECT_EQ(AecrbsMakeDirectory((base + "/t\\a\\b").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(sandbox.root() / "t" / "a" / "b"));
    EXPECT_EQ(foldersNamedWithBackslashes(), 0);
    EXPECT_EQ(AecrbsMakeDirectoryEx((base + "\\u\\v\\").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(sandbox.root() / "u" / "v"));
    EXPECT_EQ(foldersNamedWithBackslashes(), 0);
}

TEST_F(FolderPolicyTest, MakeDirectoryAndCreateOneDirMakeTheSameFolders) {
    const std::string base = sandbox.root().string();
    const char* const paths[] = {"\\one\\two\\three", "/mixed\\seps//x\\", "\\\\y\\z"};
    for (const char* tail : paths) {
        const fs::path a = sandbox.root() / "a";
        const fs::path b = sandbox.root() / "b";
        EXPECT_EQ(AecrbsMakeDirectory((a.string() + tail).c_str()), 1) << tail;
        EXPECT_EQ(CCtrlCmn().CreateOneDir((b.string() + tail).c_str()), 1) << tail;
        std::vector<std::string> madeA, madeB;
        for (const auto& e : fs::recursive_directory_iterator(a))
            madeA.push_back(fs::relative(e.path(), a).string());
        for (const auto& e : fs::recursive_directory_iterator(b))
            madeB.push_back(fs::relative(e.path(), b).string());
        std::sort(madeA.begin(), madeA.end());
        std::sort(madeB.begin(), madeB.end());
        EXPECT_EQ(madeA, madeB) << tail;
        fs::remove_all(a);
        fs::remove_all(b);
    }
    EXPECT_EQ(foldersNamedWithBackslashes(), 0);
}

}  // namespace
