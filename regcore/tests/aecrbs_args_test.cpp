/*
 * Tests the named-argument list of the C API through its public calls: setting, replacing and
 * removing entries, reading them as strings, integers or null, refusing null names, empty names
 * and null lists, and resetting a list for reuse. Each list is held in a ListPtr, so
 * AecrbsDeleteARGR runs when the test ends. names() walks the entries from AecrbsGetArgs along
 * next, so the tests can check both how many entries there are and their order. The last test
 * covers the APC block.
 */
#include "regcore/aecrbs_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr free a list through the API's own delete call.
struct ListDeleter {
    void operator()(AecrbsArgList* list) const { AecrbsDeleteARGR(list); }
};
using ListPtr = std::unique_ptr<AecrbsArgList, ListDeleter>;

ListPtr makeList() {
    return ListPtr(AecrbsCreateARGR(7));
}

std::vector<std::string> names(AecrbsArgList* list) {
    std::vector<std::string> result;
    for (const AecrbsArg* arg = AecrbsGetArgs(list); arg != nullptr; arg = arg->next) {
        result.emplace_back(arg->name);
    }
    return result;
}

TEST(ArgListTest, SettingTwiceKeepsOneEntryWithTheSecondValue) {
    auto list = makeList();
    // The later tests skip this check and rely on creation succeeding.
    ASSERT_TRUE(list);
    EXPECT_EQ(AecrbsSetArgByString(list.get(), "NAME", "first"), 1);
    EXPECT_EQ(AecrbsSetArgByString(list.get(), "NAME", "second"), 1);
    EXPECT_EQ(names(list.get()), std::vector<std::string>{"NAME"});
    const char* value = nullptr;
    // Replacing a value keeps one entry, and reading it returns the newer text.
    EXPECT_EQ(AecrbsGetArgByString(list.get(), "NAME", &value), 1);
    EXPECT_STREQ(value, "second");
}

TEST(ArgListTest, NewEntriesGoToTheFrontAndNamesAreCaseSensitive) {
    auto list = makeList();
    AecrbsSetArgByString(list.get(), "a", "1");
    AecrbsSetArgByString(list.get(), "A", "2");
    AecrbsSetArgByInteger(list.get(), "b", -15);
    // Each new name goes to the front, so setting a, A and then b reads back as b, A, a, with "a"
    // and "A" kept as two entries.
    EXPECT_EQ(names(list.get()), (std::vector<std::string>{"b", "A", "a"}));
    const char* value = nullptr;
    AecrbsGetArgByString(list.get(), "b", &value);
    // An integer value is stored as text, so -15 reads back as "-15" through the string getter.
    EXPECT_STREQ(value, "-15");
}

TEST(ArgListTest, SettingNullRemovesTheEntry) {
    auto list = makeList();
    AecrbsSetArgByString(list.get(), "X", "1");
    AecrbsSetArgByString(list.get(), "Y", "2");
    int isNull = -1;
    EXPECT_EQ(AecrbsGetArgNull(list.get(), "X", &isNull), 1);
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(AecrbsSetArgNull(list.get(), "X"), 1);
    EXPECT_EQ(AecrbsGetArgNull(list.get(), "X", &isNull), 1);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(names(list.get()), std::vector<std::string>{"Y"});
    // Removing what is not there is no failure.
    EXPECT_EQ(AecrbsSetArgNull(list.get(), "X"), 1);
    // value is preset to a non-null pointer, so the test shows that reading a missing entry writes
    // null instead of leaving the old pointer.
    const char* value = "stale";
    EXPECT_EQ(AecrbsGetArgByString(list.get(), "X", &value), 1);
    EXPECT_EQ(value, nullptr);
}

TEST(ArgListTest, NullValueIsStoredAsEmpty) {
    auto list = makeList();
    EXPECT_EQ(AecrbsSetArgByString(list.get(), "E", nullptr), 1);
    const char* value = nullptr;
    AecrbsGetArgByString(list.get(), "E", &value);
    EXPECT_STREQ(value, "");
}

TEST(ArgListTest, IntegerReadsParseStrictly) {
    struct Case {
        const char* stored;  // null: no entry
        int result;
        int value;
    };
    // Each case gives the stored text, the expected result and the expected value. An absent or
    // empty entry reads as 0 and succeeds. "12a" and 2147483648, one past the int maximum, fail
    // and still write 0 over the preset 99.
    const Case cases[] = {
        {nullptr, 1, 0},  {"", 1, 0},    {"42", 1, 42},
        {"-0007", 1, -7}, {"12a", 0, 0}, {"2147483648", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        auto list = makeList();
        if (c.stored != nullptr) AecrbsSetArgByString(list.get(), "N", c.stored);
        int value = 99;
        EXPECT_EQ(AecrbsGetArgByInteger(list.get(), "N", &value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ArgListTest, BadArgumentsFailAndChangeNothing) {
    auto list = makeList();
    AecrbsSetArgByString(list.get(), "KEEP", "1");
    const char* value = nullptr;
    int number = 0;
    int flag = 0;
    // A null name and an empty name must both be refused by every set and get call, and the KEEP
    // entry must survive.
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(AecrbsSetArgByString(list.get(), name, "v"), 0);
        EXPECT_EQ(AecrbsSetArgByInteger(list.get(), name, 1), 0);
        EXPECT_EQ(AecrbsSetArgNull(list.get(), name), 0);
        EXPECT_EQ(AecrbsGetArgByString(list.get(), name, &value), 0);
        EXPECT_EQ(AecrbsGetArgByInteger(list.get(), name, &number), 0);
        EXPECT_EQ(AecrbsGetArgNull(list.get(), name, &flag), 0);
    }
    EXPECT_EQ(names(list.get()), std::vector<std::string>{"KEEP"});
    EXPECT_EQ(AecrbsSetArgByString(nullptr, "A", "v"), 0);
    EXPECT_EQ(AecrbsSetArgNull(nullptr, "A"), 0);
    EXPECT_EQ(AecrbsGetArgByString(nullptr, "A", &value), 0);
    EXPECT_EQ(AecrbsGetArgNull(nullptr, "A", &flag), 0);
    EXPECT_EQ(AecrbsGetArgs(nullptr), nullptr);
    EXPECT_EQ(AecrbsResetArgs(nullptr), 0);
    // Deleting a null list reports success, unlike the other null-list calls and unlike
    // AecrbsDeleteAPC(nullptr) below, which gives 0.
    EXPECT_EQ(AecrbsDeleteARGR(nullptr), 1);
}

TEST(ArgListTest, ResetEmptiesTheListForReuse) {
    auto list = makeList();
    AecrbsSetArgByString(list.get(), "A", "1");
    AecrbsSetArgByString(list.get(), "B", "2");
    EXPECT_EQ(AecrbsResetArgs(list.get()), 1);
    EXPECT_EQ(AecrbsGetArgs(list.get()), nullptr);
    EXPECT_EQ(AecrbsSetArgByString(list.get(), "A", "3"), 1);
    EXPECT_EQ(names(list.get()), std::vector<std::string>{"A"});
}

TEST(ApcTest, BlockIsZeroedAndFreed) {
    AecrbsAPC* apc = AecrbsCreateAPC();
    ASSERT_NE(apc, nullptr);
    // Reads the block's first two unsigned words as raw memory to check that it starts zeroed.
    const auto* words = reinterpret_cast<const unsigned*>(apc);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(AecrbsDeleteAPC(apc), 1);
    EXPECT_EQ(AecrbsDeleteAPC(nullptr), 0);
}

}  // namespace
