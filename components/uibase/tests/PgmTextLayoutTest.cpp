// Geometry of program text files and locating values in them.

#include "uibase/PgmTextLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// The bulk read's walk must find what recordLine and locateInLine find, line
// by line: across a record number that outgrows the file's width, over
// records skipped, and with values that hold a quote or a line break close to
// the start of the text.
TEST(PgmTextLayout, ReadingFieldsInOrderAgreesWithTheSingleRead) {
    std::string text;
    for (int r = 1; r <= 10020; ++r) {
        char line[64];
        const char* odd = r % 7 == 0 ? "a\"b" : r % 11 == 0 ? "a\rb" : r % 13 == 0 ? "a,b" : "abc";
        std::snprintf(line, sizeof line, "%04d,\"%s\",\"%07d\"\r\n", r, odd, r);
        text += line;
        if (r == 500) text += "0500,\"xyz\"\r\n";               // a stray line: later slots are off
        if (r == 9999) text += "0000,\"abc\",\"0000000\"\r\n";  // not 10000 in four digits
    }
    text += "10021,\"x\"";  // cut short
    const PgmTextLayout layout(text);
    ASSERT_TRUE(layout.valid());
    ASSERT_EQ(layout.numberWidth(), 4);
    const PgmTextLayout::Field fields[] = {{1, 3}, {2, 7}, {1, 1}, {3, 1}};
    const auto agree = [&](const std::vector<int>& records) {
        PgmTextLayout::Walk walk;
        std::size_t next = 0;
        int lines = 0;
        for (int record : records) {
            PgmTextLayout::Span spans[4];
            const int found = layout.readFields(record, walk, fields, 4, spans);
            auto line = layout.recordLine(record, &next);
            int expected = 0;
            if (line) ++lines;
            for (const auto& field : fields) {
                if (!line) break;
                auto span = layout.locateInLine(*line, field.column, field.width);
                if (!span) break;
                EXPECT_EQ(spans[expected].offset, span->offset) << record;
                ++expected;
            }
            EXPECT_EQ(found, expected) << record;
        }
        return lines;
    };
    std::vector<int> all(10022);
    for (int r = 1; r <= 10022; ++r) all[static_cast<std::size_t>(r - 1)] = r;
    EXPECT_EQ(agree(all), 10021);  // the line cut short still counts
    EXPECT_EQ(agree({9, 10, 99, 100, 9999, 10000, 7, 501, 502, 0, 10020, 10021}), 11);

    PgmTextLayout::Walk walk;
    PgmTextLayout::Span spans[4];
    ASSERT_EQ(layout.readFields(10000, walk, fields, 4, spans), 2);  // 3 wide, no 1-wide value
    EXPECT_EQ(text.substr(spans[0].offset, 3), "abc");
    EXPECT_EQ(text.substr(spans[1].offset, 7), "0010000");
    EXPECT_EQ(layout.readFields(10001, walk, fields, 4, spans), 2);
    EXPECT_EQ(text.substr(spans[1].offset, 7), "0010001");
    EXPECT_EQ(layout.readFields(7, walk, fields, 4, spans), 0);  // a quote inside the value
    const PgmTextLayout::Field past[] = {{1, 3}, {PgmTextLayout::kMaxColumns + 1, 1}};
    EXPECT_EQ(layout.readFields(1, walk, past, 2, spans), 1);
}

}  // namespace
