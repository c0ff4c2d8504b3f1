// The separator and root policy of path strings.

#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::paths;

// Worked lengths: one leading separator gives 1. "\\server\share\" is 2+6+1+5+1 = 15, and without
// the last separator it is 14. "C:\" is 3, while a bare drive "C:" is 2.
TEST(PathsTest, RootsAreNeverPartOfWhatIsCreated) {
    struct Case {
        const char* path;
        std::size_t root;
    };
    const Case cases[] = {
        {"", 0},
        {"relative\\a", 0},
        {"/abs/a", 1},
        {"\\abs\\a", 1},
        {"\\\\server\\share\\a\\b", 15},
        {"//server/share/a", 15},
        {"\\\\server\\share", 14},
        {"\\\\server", 8},
        {"C:\\data", 3},
        {"C:/data", 3},
        {"C:x", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(rootLength(c.path), c.root) << c.path;
}

TEST(PathsTest, BothSeparatorsSplitAndNativeUsesSlashes) {
    EXPECT_TRUE(isSeparator('/'));
    EXPECT_TRUE(isSeparator('\\'));
    EXPECT_FALSE(isSeparator(':'));
    EXPECT_EQ(toNative("t\\a\\b"), "t/a/b");
    // join keeps a single separator between the parts, so "a\" and "\b" give "a\b".
    EXPECT_EQ(join("a\\", "\\b"), "a\\b");
    EXPECT_EQ(withoutTrailingSeparators("a/b\\/"), "a/b");
    // A plain name contains no separator and is not "..".
    EXPECT_FALSE(isPlainName("a\\b"));
    EXPECT_FALSE(isPlainName(".."));
    EXPECT_TRUE(isPlainName("S001"));
}

}  // namespace
