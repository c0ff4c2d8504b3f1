// Regression: store and model names of 76 bytes under code page 932 ended in
// a lone lead byte; record texts are cut on a character boundary.

#include "edb_test_support.h"

#include "platform/codepage.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"

namespace edbtest {
namespace {

// 74 single bytes, then "\x82\xa0" (hiragana a): the record's 75 bytes of
// text end inside the double-byte character.
const std::string kLongName = std::string(74, 'A') + "\x82\xa0" + "B";

class RecordTextTest : public EdbTest {
protected:
    void SetUp() override {
        saved_ = platform::codepage::systemCodePage();
        platform::codepage::setSystemCodePage(932);
    }
    void TearDown() override { platform::codepage::setSystemCodePage(saved_); }

private:
    unsigned saved_ = 1252;
};

TEST_F(RecordTextTest, AStoreNameIsCutBeforeADoubleByteCharacter) {
    writeStores({storeRow("1", kLongName, "1", "1")});
    STORE_EDB store = dirtyRecord<STORE_EDB>();
    ASSERT_EQ(CTL40edbStore().GetStoreFromStoreNo(1, &store), 1);
    EXPECT_EQ(std::string(store.StoreName), std::string(74, 'A')) << "no lone lead byte";
}

TEST_F(RecordTextTest, AMachineTypeNameIsCutBeforeADoubleByteCharacter) {
    writeModels("REGMODEL", {modelRow("301", "RM301", kLongName)});
    MODEL_EDB model = dirtyRecord<MODEL_EDB>();
    CTL40edbModel models;
    ASSERT_EQ(models.GetModelFromModelNo(301, &model), 1);
    EXPECT_EQ(std::string(model.MachineTypeName), std::string(74, 'A'));
}

TEST_F(RecordTextTest, WholeDoubleByteCharactersAreKept) {
    // 37 double-byte characters (74 bytes) and one more that does not fit.
    std::string pairs;
    for (int i = 0; i < 38; ++i) pairs += "\x82\xa0";
    writeStores({storeRow("1", pairs, "1", "1")});
    STORE_EDB store = dirtyRecord<STORE_EDB>();
    ASSERT_EQ(CTL40edbStore().GetStoreFromStoreNo(1, &store), 1);
    EXPECT_EQ(std::string(store.StoreName), pairs.substr(0, 74));
}

}  // namespace
}  // namespace edbtest
