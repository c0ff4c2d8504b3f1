// Store records read from the table "STORE" of the database folder.

#include "edb_test_support.h"

#include "tl40brc/CTL40edbStore.h"

#include <cstring>

namespace edbtest {
namespace {

using StoreLookupTest = EdbTest;

// Store numbers come as "1", "002" and " 7 ". The register model numbers are "301", "302" and
// "+303", and the KIV model numbers are "501", "" and "abc", so each form of number text gets
// read.
TEST_F(StoreLookupTest, FindsTheStoreByNumberAndFillsItsRecord) {
    writeStores({storeRow("1", "Harbour Street", "501", "301"),
                 storeRow("002", "Market Hall", "", "302"),
                 storeRow(" 7 ", "Padded number", "abc", "+303")});
    const CTL40edbStore lookup;

    STORE_EDB store = dirtyRecord<STORE_EDB>();
    ASSERT_EQ(lookup.GetStoreFromStoreNo(1, &store), 1);
    EXPECT_EQ(store.StoreNo, 1);
    EXPECT_STREQ(store.StoreName, "Harbour Street");
    EXPECT_EQ(store.RegModelNo, 301);
    // The KIV model number comes from the sixth field, which storeRow fills from its third
    // argument, "501".
    EXPECT_EQ(store.KivModelNo, 501);

    // Leading zeros name the same store; an empty model number reads as 0.
    store = dirtyRecord<STORE_EDB>();
    ASSERT_EQ(lookup.GetStoreFromStoreNo(2, &store), 1);
    EXPECT_STREQ(store.StoreName, "Market Hall");
    EXPECT_EQ(store.RegModelNo, 302);
    EXPECT_EQ(store.KivModelNo, 0);

    // Blanks around a number are allowed; a model number that is not a
    // number reads as 0.
    store = dirtyRecord<STORE_EDB>();
    // " 7 " matches 7 after trimming; "+303" reads as 303, "abc" as 0.
    ASSERT_EQ(lookup.GetStoreFromStoreNo(7, &store), 1);
    EXPECT_EQ(store.RegModelNo, 303);
    EXPECT_EQ(store.KivModelNo, 0);
}

// The rows numbered "x3" and "" must match no store number.
TEST_F(StoreLookupTest, MissingStoresAndBadArgumentsLeaveAZeroedRecord) {
    writeStores({storeRow("1", "Harbour Street", "501", "301"),
                 storeRow("x3", "Not a number", "", "301"), storeRow("", "No number", "", "301")});
    const CTL40edbStore lookup;
    // 0 and -1 are out of range, 3 exists only as "x3", 999 nowhere, and 10 shares its first digit
    // with store 1 yet must not match it. Store 0 failing also shows that the empty store number
    // is not read as 0.
    for (int storeNo : {0, -1, 3, 999, 10}) {
        SCOPED_TRACE(storeNo);
        STORE_EDB store = dirtyRecord<STORE_EDB>();
        EXPECT_EQ(lookup.GetStoreFromStoreNo(storeNo, &store), 0);
        EXPECT_EQ(store.StoreNo, 0);
        EXPECT_STREQ(store.StoreName, "");
        EXPECT_EQ(store.RegModelNo, 0);
        EXPECT_EQ(store.KivModelNo, 0);
    }
    // A null output record is refused with 0.
    EXPECT_EQ(lookup.GetStoreFromStoreNo(1, nullptr), 0);
}

// This test writes no STORE.edb, so the table cannot be read.
TEST_F(StoreLookupTest, WithoutAStoreTableNothingIsFound) {
    const CTL40edbStore lookup;
    STORE_EDB store = dirtyRecord<STORE_EDB>();
    EXPECT_EQ(lookup.GetStoreFromStoreNo(1, &store), 0);
    EXPECT_STREQ(store.StoreName, "");
}

// Two rows both numbered 4: the scan from row 1 returns the first.
TEST_F(StoreLookupTest, TheFirstRowOfANumberWins) {
    writeStores({storeRow("4", "First", "", "301"), storeRow("4", "Second", "", "302")});
    STORE_EDB store{};
    ASSERT_EQ(CTL40edbStore().GetStoreFromStoreNo(4, &store), 1);
    EXPECT_STREQ(store.StoreName, "First");
    EXPECT_EQ(store.RegModelNo, 301);
}

// 76 characters are one more than the 75 the record holds.
TEST_F(StoreLookupTest, LongAndHugeNamesAreCutToTheRecord) {
    const std::string long76(76, 'L');
    const std::string huge(100000, 'H');
    writeStores({storeRow("1", long76, "", "301"), storeRow("2", huge, "", "302")});
    const CTL40edbStore lookup;

    // Guard bytes after the record show that nothing is written past it.
    struct Guarded {
        STORE_EDB store;
        char guard[16];
    } guarded;
    // The record and the guard are filled alike; any changed guard byte means a write past the
    // record.
    std::memset(&guarded, 0x5A, sizeof guarded);

    ASSERT_EQ(lookup.GetStoreFromStoreNo(1, &guarded.store), 1);
    // Store names are cut to 75 characters rather than refused, unlike model names.
    EXPECT_EQ(std::string(guarded.store.StoreName), long76.substr(0, 75));
    ASSERT_EQ(lookup.GetStoreFromStoreNo(2, &guarded.store), 1);
    EXPECT_EQ(std::strlen(guarded.store.StoreName), 75u);
    EXPECT_EQ(guarded.store.RegModelNo, 302);
    for (char c : guarded.guard) EXPECT_EQ(c, 0x5A);
}

TEST_F(StoreLookupTest, RaggedAndBinaryRowsReadWithoutHarm) {
    // The name holds a NUL, a control byte and 0xFF, and the row has only six fields. sizeof - 1
    // drops the literal's terminator, and the length-taking std::string keeps the embedded NUL.
    const char binaryRow[] = "\"2\",\"Bin\0\x01\xff\",\"\",\"\",\"1\",\"5\"\r\n";
    // The first row has two fields, and the third row stops after RegModelNo.
    sandbox.writeFile(databaseDir() / "STORE.edb",
                      tableText(kStoreFields, {{"1", "Short row"}}) +
                          std::string(binaryRow, sizeof binaryRow - 1) +
                          "\"3\",\"Third\",\"\",\"\",\"1\",\"6\",\"0\",\"306\"\r\n");
    const CTL40edbStore lookup;
    STORE_EDB store{};
    ASSERT_EQ(lookup.GetStoreFromStoreNo(1, &store), 1);
    EXPECT_STREQ(store.StoreName, "Short row");
    // The first row has no model fields at all, so both model numbers read as 0.
    EXPECT_EQ(store.RegModelNo, 0);
    EXPECT_EQ(store.KivModelNo, 0);
    EXPECT_EQ(lookup.GetStoreFromStoreNo(2, &store), 1);
    // Only requires the name to end inside the record; its bytes are not compared.
    EXPECT_LT(std::strlen(store.StoreName), 76u);
    ASSERT_EQ(lookup.GetStoreFromStoreNo(3, &store), 1);
    EXPECT_EQ(store.RegModelNo, 306);
    // The third row is read in full despite the binary row before it.
    EXPECT_EQ(store.KivModelNo, 6);
}

}  // namespace
}  // namespace edbtest
