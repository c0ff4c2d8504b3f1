/*
 * Tests CUserNo, which reads the user mode and the active branch, store and register numbers,
 * writes them as three-digit registry strings, and converts numbers to text and back. The fixture
 * loads a language file with a distinct name for each mode. Each test sets the registry values
 * through the sandbox before calling the getters. Only mode 1 takes the active numbers from the
 * registry; the other modes, including unknown ones, report 999, 1, 999.
 */
#include "regcore/CUserNo.h"

#include "platform/registry.h"
#include "regcore/CResourceLangDatas.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

namespace {

using platform::registry::Hive;

// The key under the current-user hive that holds the active numbers.
constexpr const char* kRoot = "SOFTWARE\\Orven\\ECRTL40\\SYSTEM";

// Returns an empty optional when the value is absent, so comparing with a string succeeds only for
// a present value with that text.
std::optional<std::string> userValue(const char* name) {
    const auto v = platform::registry::readValue(Hive::CurrentUser, kRoot, name);
    if (!v) return std::nullopt;
    return v->text;
}

// Loads a language file with a distinct name for each mode, so that a mode
// name read under the wrong key shows.
class UserNoTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        testsupport::Sandbox::writeFile(
            langFile(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TL40LANG version=\"1\">\n"
            "<section name=\"regcore\">"
            "<text key=\"CRDS_MODE_RETREG\">Retail register</text>"
            "<text key=\"CRDS_MODE_PRO\">Professional</text>"
            "<text key=\"CRDS_MODE_SIMPLE\">Simple</text>"
            "</section>\n</TL40LANG>\n");
        // The load must succeed, or every expected mode name would be missing.
        ASSERT_EQ(ReloadLangDatas(), 1);
    }
    void TearDown() override {
        std::filesystem::remove(langFile());
        (void)ReloadLangDatas();
    }
    // This language file goes under the install directory.
    std::filesystem::path langFile() const { return sandbox.installDir() / "TL40LANG.xml"; }

    // Writes the three active-number strings as registry values.
    void setActive(const char* branch, const char* store, const char* reg) {
        sandbox.setUserValue("CURRENTBRANCH", branch);
        sandbox.setUserValue("CURRENTSTORE", store);
        sandbox.setUserValue("CURRENTREGISTER", reg);
    }
    // A fresh CUserNo for each test.
    CUserNo user;
};

struct ModeCase {
    std::optional<int> usermode;  // nothing: key missing
    int mode;
    const char* name;
    int branch, store, reg;  // with the registry holding 005, 012, 003
};

TEST_F(UserNoTest, ModeDecidesWhereTheActiveNumbersComeFrom) {
    // Mode 1 reads the registry's 005, 012 and 003 as 5, 12 and 3. Modes 0 and 2, and every
    // unknown or missing mode, report branch 999, store 1, register 999. Unknown modes also read
    // back as mode 0 with its name.
    const ModeCase cases[] = {
        {std::nullopt, 0, "Retail register", 999, 1, 999},
        {0, 0, "Retail register", 999, 1, 999},
        {1, 1, "Professional", 5, 12, 3},
        {2, 2, "Simple", 999, 1, 999},
        {3, 0, "Retail register", 999, 1, 999},
        {4, 0, "Retail register", 999, 1, 999},
        {7, 0, "Retail register", 999, 1, 999},
        {-1, 0, "Retail register", 999, 1, 999},
    };
    setActive("005", "012", "003");
    for (const ModeCase& c : cases) {
        if (c.usermode)
            sandbox.setUserMode(*c.usermode);
        else
            sandbox.writeSystemIni("[CONFIG]\n");
        const std::string label = c.usermode ? std::to_string(*c.usermode) : "missing";

        EXPECT_EQ(user.GetUserMode(), c.mode) << label;
        // Preset to 99, and the buffer below to "stale", so the test shows the getters overwrite
        // them.
        unsigned long mode = 99;
        // The three overloads give the mode as the return value, through an unsigned long, or as
        // its name in a buffer.
        EXPECT_EQ(user.GetUserMode(&mode), 1);
        EXPECT_EQ(mode, static_cast<unsigned long>(c.mode)) << label;
        char name[1024] = "stale";
        EXPECT_EQ(user.GetUserMode(name), 1);
        EXPECT_EQ(std::string(name), c.name) << label;

        int b = 0, s = 0, r = 0;
        EXPECT_EQ(user.GetActiveUser(&b, &s, &r), 1);
        EXPECT_EQ(b, c.branch) << label;
        EXPECT_EQ(s, c.store) << label;
        EXPECT_EQ(r, c.reg) << label;
        int one = 0;
        EXPECT_EQ(user.GetActiveBranchNo(&one), 1);
        EXPECT_EQ(one, c.branch) << label;
        EXPECT_EQ(user.GetActiveStoreNo(&one), 1);
        EXPECT_EQ(one, c.store) << label;
        EXPECT_EQ(user.GetActiveRegisterNo(&one), 1);
        EXPECT_EQ(one, c.reg) << label;
    }
}

TEST_F(UserNoTest, EmptyOrMissingRegistryValuesReadAs999) {
    // Mode 1 with no values written, so every missing value reads as 999.
    sandbox.setUserMode(1);
    int b = 0, s = 0, r = 0;
    user.GetActiveUser(&b, &s, &r);
    EXPECT_EQ(b, 999);
    EXPECT_EQ(s, 999);
    EXPECT_EQ(r, 999);

    // An empty store value also reads as 999, while "001" and "002" parse to 1 and 2.
    setActive("001", "", "002");
    user.GetActiveUser(&b, &s, &r);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s, 999);
    EXPECT_EQ(r, 2);
    // Null outputs are accepted and the call still returns 1.
    EXPECT_EQ(user.GetActiveUser(nullptr, nullptr, nullptr), 1);
}

TEST_F(UserNoTest, SetActiveUserWritesThreeDigits) {
    // 1, 12 and 3 are zero-padded to "001", "012" and "003".
    EXPECT_EQ(user.SetActiveUser(1, 12, 3), 1);
    EXPECT_EQ(userValue("CURRENTBRANCH"), "001");
    EXPECT_EQ(userValue("CURRENTSTORE"), "012");
    EXPECT_EQ(userValue("CURRENTREGISTER"), "003");

    // Mode 1 is needed for the store number to be read back from the registry.
    sandbox.setUserMode(1);
    int s = 0;
    user.GetActiveStoreNo(&s);
    EXPECT_EQ(s, 12);
}

TEST_F(UserNoTest, NumbersThatDoNotFitThreeDigitsAreNotWritten) {
    ASSERT_EQ(user.SetActiveUser(1, 2, 3), 1);
    // Each triple has one number outside 0 to 999. The call returns 0 and writes none of the
    // three, so all keep the values from the first call.
    for (const auto& [b, s, r] : {std::tuple{1000, 1, 1}, {1, -1, 1}, {1, 1, 12345}}) {
        EXPECT_EQ(user.SetActiveUser(b, s, r), 0);
        EXPECT_EQ(userValue("CURRENTBRANCH"), "001");
        EXPECT_EQ(userValue("CURRENTSTORE"), "002");
        EXPECT_EQ(userValue("CURRENTREGISTER"), "003");
    }
}

TEST_F(UserNoTest, ModeNameIsCutToTheGivenBuffer) {
    char name[4] = "xyz";
    // A 4-byte buffer holds 3 characters plus the terminator, so "Retail register" becomes "Ret".
    EXPECT_EQ(user.GetUserMode(name, sizeof name), 1);
    EXPECT_EQ(std::string(name), "Ret");
    // A null buffer or a null out-pointer makes the call return 0.
    EXPECT_EQ(user.GetUserMode(static_cast<char*>(nullptr)), 0);
    unsigned long* none = nullptr;
    EXPECT_EQ(user.GetUserMode(none), 0);
}

TEST(UserNoFormatTest, NumbersToTextAndBack) {
    CUserNo user;
    struct Case {
        void (CUserNo::*conv)(int, char*);
        int number;
        const char* text;
    };
    // Branch, store and register numbers pad to 3 characters with the sign counted in the width,
    // so -5 gives "-05". Model 1234 is printed in full and scan numbers are not padded.
    // "-2147483648" needs 11 characters plus the terminator, exactly the 12-byte buffer.
    const Case cases[] = {
        {&CUserNo::ConvBranchNoToString, 1, "001"},
        {&CUserNo::ConvStoreNoToString, 12, "012"},
        {&CUserNo::ConvRegisterNoToString, 999, "999"},
        {&CUserNo::ConvModelNoToString, 1234, "1234"},
        {&CUserNo::ConvStoreNoToString, -5, "-05"},
        {&CUserNo::ConvRegScanNoToString, 7, "7"},
        {&CUserNo::ConvRegScanNoToString, -2147483647 - 1, "-2147483648"},
    };
    for (const Case& c : cases) {
        char text[12] = "stale";
        (user.*c.conv)(c.number, text);
        EXPECT_STREQ(text, c.text);
    }
    // A 3-byte buffer takes 2 characters and the terminator, so "012" is cut to "01".
    char small[3];
    user.ConvStoreNoToString(12, small, sizeof small);
    EXPECT_STREQ(small, "01");

    struct Back {
        int (CUserNo::*conv)(const char*);
        const char* text;
        int number;
    };
    // Parsing stops at the first non-digit, so "3a" gives 3. "x", an empty string and a null
    // pointer give 0, and a leading minus is kept.
    const Back backs[] = {
        {&CUserNo::ConvStoreNoToInt, "012", 12},   {&CUserNo::ConvStoreNoToInt, "x", 0},
        {&CUserNo::ConvBranchNoToInt, "999", 999}, {&CUserNo::ConvRegisterNoToInt, "3a", 3},
        {&CUserNo::ConvModelNoToInt, "", 0},       {&CUserNo::ConvRegScanNoToInt, nullptr, 0},
        {&CUserNo::ConvRegScanNoToInt, "-4", -4},
    };
    for (const Back& b : backs)
        EXPECT_EQ((user.*b.conv)(b.text), b.number) << (b.text ? b.text : "(null)");
}

}  // namespace
