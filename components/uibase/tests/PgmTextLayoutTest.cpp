// Geometry of program text files and locating values in them.

#include "uibase/PgmTextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using uibase::PgmTextLayout;
using Status = PgmTextLayout::Status;

struct LayoutCase {
    const char* name;
    std::string text;
    Status status;
    std::size_t first;
    std::size_t length;
    int count;
    int width;
    int headers;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, FindsTheGeometry) {
    const LayoutCase& c = GetParam();
    PgmTextLayout layout(c.text);
    EXPECT_EQ(layout.status(), c.status);
    if (c.status != Status::Ok) return;
    EXPECT_EQ(layout.firstRecordOffset(), c.first);
    EXPECT_EQ(layout.recordLength(), c.length);
    EXPECT_EQ(layout.recordCount(), c.count);
    EXPECT_EQ(layout.numberWidth(), c.width);
    EXPECT_EQ(layout.headerLineCount(), c.headers);
}

const std::string kRec1 = "000001,\"AB\",\"1\"\r\n";  // 17 bytes
const std::string kRec2 = "000002,\"CD\",\"2\"\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutTable,
    ::testing::Values(
        LayoutCase{"NoHeader", kRec1 + kRec2, Status::Ok, 0, 17, 2, 6, 0},
        LayoutCase{"TwoHeadersWidth4", "\"C\",\"x\"\r\nH\r\n0001,\"A\"\r\n0002,\"B\"\r\n",
                   Status::Ok, 12, 10, 2, 4, 2},
        LayoutCase{"Width5", "H\r\n00001,\"A\"\r\n", Status::Ok, 3, 11, 1, 5, 1},
        LayoutCase{"ShortEndMarker", kRec1 + kRec2 + "END\r\n", Status::Ok, 0, 17, 2, 6, 0},
        LayoutCase{"EndMarkerAsLongAsARecord", kRec1 + kRec2 + "ENDENDENDENDEND\r\n", Status::Ok, 0,
                   17, 2, 6, 0},
        LayoutCase{"LastLineCutShort", kRec1 + kRec2.substr(0, 9), Status::Ok, 0, 17, 1, 6, 0},
        LayoutCase{"RecordWithoutLineEnd", "H\r\n000001,\"AB\"", Status::Ok, 3, 0, 0, 6, 1},
        LayoutCase{"HeaderLinesOnly", "H1\r\nH2\r\n", Status::NoRecord, 0, 0, 0, 0, 0},
        LayoutCase{"HeaderWithoutLineEnd", "H1\r\nH2", Status::HeaderWithoutEnd, 0, 0, 0, 0, 0},
        LayoutCase{"Empty", "", Status::NoRecord, 0, 0, 0, 0, 0},
        LayoutCase{"LineFeedOnly", "H\n000001,\"A\"\n", Status::HeaderWithoutEnd, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PgmTextLayout, LocatesValuesAndRefusesWhatIsNotThere) {
    const std::string text = "\"C\",\"x\"\r\n" + kRec1 + kRec2;
    PgmTextLayout layout(text);
    auto ab = layout.locateValue(1, 1, 2);
    ASSERT_TRUE(ab);
    EXPECT_EQ(text.substr(ab->offset, ab->length), "AB");
    auto two = layout.locateValue(2, 2, 1);
    ASSERT_TRUE(two);
    EXPECT_EQ(text.substr(two->offset, two->length), "2");
    EXPECT_FALSE(layout.locateValue(1, 1, 3));  // width does not match the quotes
    EXPECT_FALSE(layout.locateValue(1, 3, 1));  // no third value
    EXPECT_FALSE(layout.locateValue(0, 1, 2));
    EXPECT_FALSE(layout.locateValue(3, 1, 2));
    EXPECT_FALSE(layout.locateValue(1, 0, 2));
}

// A ragged file: record 2 is one byte longer, so the fixed slots of later
// records are wrong. The lines are found by their numbers instead.
TEST(PgmTextLayout, RaggedLinesAreFoundByTheirNumbers) {
    const std::string text =
        kRec1 + "000002,\"CDE\",\"2\"\r\n" + "000003,\"GH\",\"3\"\r\n" + "000004,\"IJ\",\"4\"\r\n";
    PgmTextLayout layout(text);
    ASSERT_TRUE(layout.valid());
    EXPECT_EQ(layout.recordCount(),
              3);  // 69 bytes hold 4 slots; the 4th does not start with 000004
    auto gh = layout.locateValue(3, 1, 2);
    ASSERT_TRUE(gh);
    EXPECT_EQ(text.substr(gh->offset, 2), "GH");
    EXPECT_FALSE(layout.locateValue(2, 1, 2));  // the ragged value itself does not fit
    auto cde = layout.locateValue(2, 1, 3);
    ASSERT_TRUE(cde);
    EXPECT_EQ(text.substr(cde->offset, 3), "CDE");
}

TEST(PgmTextLayout, GarbageInsideAValueIsNotAValue) {
    const std::string text = "000001,\"A,\",\"1\"\r\n000002,\"A\"\",\"1\"\r\n";
    PgmTextLayout layout(text);
    EXPECT_FALSE(layout.locateValue(1, 1, 2));
    EXPECT_FALSE(layout.locateValue(2, 1, 2));
}

}  // namespace
