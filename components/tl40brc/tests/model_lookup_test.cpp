// Register and KIV model records read from "REGMODEL" and "KIVMODEL" of the
// system folder.

#include "edb_test_support.h"

#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"

#include <memory>

namespace edbtest {
namespace {

using ModelLookupTest = EdbTest;

// dirtyRecord fills every byte with 0x5A first, so passing these checks means the lookup itself
// cleared the fields.
void expectZeroed(const MODEL_EDB& model) {
    EXPECT_EQ(model.ModelNo, 0);
    EXPECT_STREQ(model.ModelName, "");
    EXPECT_STREQ(model.MachineTypeName, "");
}

// Both tables hold model 301 under different names, so each result shows which table was read.
TEST_F(ModelLookupTest, EachKindReadsItsOwnTable) {
    writeModels("REGMODEL", {modelRow("300", "RM300", "Counter 300"),
                             modelRow("301", "RM301", "Counter 301 touch")});
    writeModels("KIVMODEL", {modelRow("301", "KV301", "Kitchen view 301")});

    CTL40edbModel reg;
    reg.InitMemberVariable();
    MODEL_EDB model = dirtyRecord<MODEL_EDB>();
    ASSERT_EQ(reg.GetModelFromModelNo(301, &model), 1);
    EXPECT_EQ(model.ModelNo, 301);
    EXPECT_STREQ(model.ModelName, "RM301");
    EXPECT_STREQ(model.MachineTypeName, "Counter 301 touch");
    // LastModel keeps a copy of the record from the last lookup that succeeded.
    EXPECT_STREQ(reg.LastModel().ModelName, "RM301");

    CTL40edbKivModel kiv;
    kiv.InitMemberVariable();
    model = dirtyRecord<MODEL_EDB>();
    ASSERT_EQ(kiv.GetModelFromModelNo(301, &model), 1);
    EXPECT_STREQ(model.ModelName, "KV301");
    EXPECT_STREQ(model.MachineTypeName, "Kitchen view 301");

    // Lookups through the base, as the tools hold them.
    std::unique_ptr<CTL40edbModelBase> base = std::make_unique<CTL40edbKivModel>();
    model = dirtyRecord<MODEL_EDB>();
    // Called through the base pointer, the KIV object still reads KIVMODEL, where 300 is absent,
    // so the lookup fails and clears the record.
    EXPECT_EQ(base->GetModelFromModelNo(300, &model), 0);
    expectZeroed(model);
    EXPECT_EQ(base->TableName(), "KIVMODEL");
}

TEST_F(ModelLookupTest, MissingModelsTablesAndArgumentsFail) {
    writeModels("REGMODEL", {modelRow("301", "RM301", "Counter")});
    CTL40edbModel reg;
    // Zero, a negative number and a number absent from the table all fail, and each leaves the
    // record zeroed.
    for (int modelNo : {0, -301, 302}) {
        SCOPED_TRACE(modelNo);
        MODEL_EDB model = dirtyRecord<MODEL_EDB>();
        EXPECT_EQ(reg.GetModelFromModelNo(modelNo, &model), 0);
        expectZeroed(model);
    }
    // A null output record is refused with 0.
    EXPECT_EQ(reg.GetModelFromModelNo(301, nullptr), 0);

    // No "KIVMODEL.edb" at all.
    CTL40edbKivModel kiv;
    MODEL_EDB model = dirtyRecord<MODEL_EDB>();
    // Without the table file the lookup fails the same way as for a missing row.
    EXPECT_EQ(kiv.GetModelFromModelNo(301, &model), 0);
    expectZeroed(model);
}

// The model name becomes a folder name: anything that would be cut or that
// is not one plain folder name is refused.
TEST_F(ModelLookupTest, ModelNamesThatCannotNameAFolderAreRefused) {
    struct Case {
        const char* what;
        std::string name;
        int expected;
    };
    // Only names of up to 75 characters pass. Longer names are refused rather than cut. Empty
    // names, "." and "..", and names holding either separator or starting with one are refused
    // too.
    const Case cases[] = {
        {"75 characters fit", std::string(75, 'M'), 1},
        {"76 characters would be cut", std::string(76, 'M'), 0},
        {"huge", std::string(50000, 'M'), 0},
        {"empty", "", 0},
        {"parent folder", "..", 0},
        {"current folder", ".", 0},
        {"climbs out", "../../etc", 0},
        {"forward separator", "RM/301", 0},
        {"backslash separator", "RM\\301", 0},
        {"absolute", "/tmp", 0},
        {"dots inside are fine", "RM.301", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites REGMODEL and builds a fresh lookup, so no case sees the table or last
        // model of the one before it.
        writeModels("REGMODEL", {modelRow("301", c.name, "View")});
        CTL40edbModel reg;
        MODEL_EDB model = dirtyRecord<MODEL_EDB>();
        EXPECT_EQ(reg.GetModelFromModelNo(301, &model), c.expected);
        if (c.expected == 1) {
            EXPECT_EQ(std::string(model.ModelName), c.name);
        } else {
            expectZeroed(model);
            // A refused name must not be kept as the last model either.
            expectZeroed(reg.LastModel());
        }
    }
}

TEST_F(ModelLookupTest, MachineTypeNameIsCutAndInitForgetsTheLastModel) {
    // Unlike the model name, an over-long view name is cut, not refused: 3000 characters become
    // the first 75.
    writeModels("REGMODEL", {modelRow("301", "RM301", std::string(3000, 'V'))});
    CTL40edbModel reg;
    MODEL_EDB model{};
    ASSERT_EQ(reg.GetModelFromModelNo(301, &model), 1);
    EXPECT_EQ(std::string(model.MachineTypeName), std::string(75, 'V'));
    EXPECT_EQ(reg.LastModel().ModelNo, 301);

    // InitMemberVariable clears the last model.
    reg.InitMemberVariable();
    expectZeroed(reg.LastModel());
}

}  // namespace
}  // namespace edbtest
