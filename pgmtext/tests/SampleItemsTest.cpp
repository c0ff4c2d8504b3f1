// Program items of the sample models, read and written through the handles
// of a store's maintenance base: every value round-trips, and a write into
// the 20,000-record price file changes exactly that value's bytes.

#include "pgmtext/CCmnMainteBase.h"

#include "StoreFixture.h"

#include "tl40ini/CTL40iniRegKivPGMFILES.h"
#include "uibase/CPgmItemBatch.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using pgmtexttest::StoreTest;
using testsupport::Sandbox;
namespace fs = std::filesystem;

struct Item {
    int program;
    tagPGMITEMFINDDATA find;
};

// Every item of every program file the handle's model lists.
std::vector<Item> allItems(const CPgmHandle& handle, int kind) {
    std::vector<Item> items;
    const CTL40iniRegKivPGMFILES list(handle.GetIniFilePath().c_str(), kind);
    for (int i = 0; i < list.GetValueCount(); ++i) {
        int program = 0;
        if (list.GetValueFromIndex(i, &program, nullptr) != 1) continue;
        for (int item = 1; item <= 999; ++item) {
            tagPGMITEMFINDDATA find{};
            if (handle.GetPGMItemFindData(&find, program, item, 1) == 1)
                items.push_back({program, find});
        }
    }
    return items;
}

std::string valueOf(const CPgmHandle& handle, const tagPGMITEMFINDDATA& find, int record) {
    char buffer[1100];
    int size = sizeof buffer;
    EXPECT_EQ(handle.GetPGMItem(&find, record, buffer, &size), 1)
        << "program " << find.Program << " item " << find.Item << " record " << record;
    return std::string(buffer, static_cast<std::size_t>(size));
}

// Another value of the same type that fits the field.
std::string otherValue(const tagPGMITEMFINDDATA& find, std::string value) {
    if (find.ValueType == kItemText) {
        value[0] = value[0] == 'Q' ? 'R' : 'Q';
    } else if (find.ValueType == kItemBytes) {
        value[0] = static_cast<char>(value[0] ^ 0x01);
    } else {
        int32_t n = 0;
        std::memcpy(&n, value.data(), 4);
        n = n == 0 ? 1 : n - 1;
        std::memcpy(value.data(), &n, 4);
    }
    return value;
}

// Where two texts of one length differ: [first, last] or nothing.
std::pair<std::size_t, std::size_t> changedRange(const std::string& a, const std::string& b) {
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) ++first;
    std::size_t last = a.size();
    while (last > first && a[last - 1] == b[last - 1]) --last;
    return {first, last};
}

// The sample's items are all on the register side.
class SampleItems : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(base.Initialize(1), 1);
    }
    CPgmHandle& handle() { return base.GetRegPgmHandle(); }

    CCmnMainteBase base;
};

TEST_F(SampleItems, EveryValueRoundTrips) {
    const std::vector<Item> items = allItems(handle(), 0);
    ASSERT_GE(items.size(), 90u);  // programs 5, 6, 10, 11, 12, 36
    std::map<int, std::string> before;
    for (const Item& item : items)
        before[item.program] = Sandbox::readFile(handle().PgmFilePath(item.program, false));

    // Every value written back as read, one batch per file: no byte changes.
    std::map<int, std::unique_ptr<CPgmItemBatch>> batches;
    for (const Item& item : items) {
        auto& batch = batches[item.program];
        if (!batch) batch = std::make_unique<CPgmItemBatch>(handle());
        for (int r = item.find.Record; r < item.find.Record + item.find.Count; ++r) {
            const std::string value = valueOf(handle(), item.find, r);
            ASSERT_EQ(batch->Add(&item.find, r, value.data(), static_cast<int>(value.size())), 1);
        }
    }
    for (auto& [program, batch] : batches) EXPECT_EQ(batch->Commit(), 1) << program;
    for (const auto& [program, text] : before)
        EXPECT_EQ(Sandbox::readFile(handle().PgmFilePath(program, false)), text) << program;

    // A different value in each item's first record reads back, changes only
    // bytes inside its field, and writing the old one restores the file.
    for (const Item& item : items) {
        SCOPED_TRACE("program " + std::to_string(item.program) + " item " +
                     std::to_string(item.find.Item));
        const tagPGMITEMFINDDATA& find = item.find;
        const std::string path = handle().PgmFilePath(item.program, false);
        const std::string old = valueOf(handle(), find, find.RecordArg);
        const std::string changed = otherValue(find, old);
        const std::string text = Sandbox::readFile(path);
        ASSERT_EQ(handle().SetPGMItem(&find, find.RecordArg, changed.data(),
                                      static_cast<int>(changed.size())),
                  1);
        EXPECT_EQ(valueOf(handle(), find, find.RecordArg), changed);
        const std::string after = Sandbox::readFile(path);
        ASSERT_EQ(after.size(), text.size());
        auto [first, last] = changedRange(text, after);
        EXPECT_LE(last - first, static_cast<std::size_t>(find.Width));
        ASSERT_EQ(
            handle().SetPGMItem(&find, find.RecordArg, old.data(), static_cast<int>(old.size())),
            1);
        EXPECT_EQ(Sandbox::readFile(path), text);
    }
}

// The price file gets items for this test (the sample ships it without).
TEST_F(StoreTest, WritingRecord7OfThePriceFileChangesExactlyThatValue) {
    const std::string ini = (database / "S001" / "M001" / "TR301.INI").string();
    for (const char* key : {"ITEMCNT=2", "I001=2,1,20000,1,0", "I002=3,1,20000,1,1"}) {
        std::string k(key);
        const auto eq = k.find('=');
        ASSERT_TRUE(platform::profile::write(ini, "FILE0021", k.substr(0, eq).c_str(),
                                             k.substr(eq + 1).c_str()));
    }
    CCmnMainteBase base;
    ASSERT_EQ(base.Initialize(1), 1);
    CPgmHandle& handle = base.GetRegPgmHandle();
    tagPGMITEMFINDDATA name{}, price{};
    ASSERT_EQ(handle.GetPGMItemFindData(&name, 21, 1, 1), 1);
    ASSERT_EQ(handle.GetPGMItemFindData(&price, 21, 2, 1), 1);
    EXPECT_EQ(name.Count, 20000);

    const fs::path file = regMainte() / "FILE021P.TXT";
    const std::string before = Sandbox::readFile(file);
    ASSERT_EQ(handle.SetPGMItem(&name, 7, "SEVENTH", 7), 1);
    const std::string after = Sandbox::readFile(file);
    ASSERT_EQ(after.size(), before.size());
    const std::string line7 = before.substr(6 * 65, 65);
    ASSERT_EQ(line7.substr(0, 7), "000007,");
    const std::size_t value = 6 * 65 + line7.find("ITEM 00007");
    auto [first, last] = changedRange(before, after);
    EXPECT_GE(first, value);
    EXPECT_LE(last, value + 16);
    EXPECT_EQ(after.substr(value, 16), "SEVENTH         ");
    EXPECT_EQ(after.substr(0, value), before.substr(0, value));
    EXPECT_EQ(after.substr(value + 16), before.substr(value + 16));

    const int32_t cents = 4711;
    ASSERT_EQ(handle.SetPGMItem(&price, 7, &cents, 4), 1);
    int32_t back = 0;
    int size = 4;
    ASSERT_EQ(handle.GetPGMItem(&price, 7, &back, &size), 1);
    EXPECT_EQ(back, 4711);
    std::string expected = after;
    expected.replace(6 * 65 + 43, 8, "00004711");  // the price field of record 7
    EXPECT_EQ(Sandbox::readFile(file), expected);
}

}  // namespace
