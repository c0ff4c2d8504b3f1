/*
 * Checks findBlockGeometry and reconcileCommentLine on program block text. findBlockGeometry
 * locates the first record, the record length and count, and any header comment line, and stores
 * them in a BlockGeometry. reconcileCommentLine then rewrites the comment line in place, reports
 * whether the content changed, and keeps the geometry's record offset pointing at the first
 * record. In these rows, records are CR LF lines made of a digit run, a comma and a quoted value.
 * Any lines before them are headers, and trailing end lines are not counted.
 */
#include "pgmedit/ProgramBlock.h"

#include <gtest/gtest.h>

namespace {

using pgmedit::BlockGeometry;
using pgmedit::findBlockGeometry;

// count and both offsets are compared only when found is true.
struct GeometryCase {
    const char* name;
    std::string block;
    bool found;
    std::uint32_t offset;
    std::uint32_t recordLength;
    int count;
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, FindsRecordsLikeTheLoader) {
    const auto& c = GetParam();
    BlockGeometry g;
    ASSERT_EQ(findBlockGeometry(c.block, g), c.found);
    if (!c.found) return;
    EXPECT_EQ(g.firstRecordOffset, c.offset);
    EXPECT_EQ(g.recordLength, c.recordLength);
    EXPECT_EQ(g.recordCount, c.count);
}

// 6 digits, a comma, "AB" in quotes (4 bytes) and CR LF: 6 + 1 + 4 + 2 = 13.
const std::string kRec1 = "000001,\"AB\"\r\n";  // 13 bytes
const std::string kRec2 = "000002,\"CD\"\r\n";

// In TwoHeaderLines the offset is 8, the length of "H1\r\n" plus "H2\r\n". In Width4 each record
// is 4 + 1 + 3 + 2 = 10 bytes. RecordWithoutLineEnd still reports the 13-byte length even though
// the CR LF is missing, but it counts no whole record.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GeometryTest,
    ::testing::Values(
        GeometryCase{"NoHeader", kRec1 + kRec2, true, 0, 13, 2},
        GeometryCase{"TwoHeaderLines", "H1\r\nH2\r\n" + kRec1 + kRec2, true, 8, 13, 2},
        GeometryCase{"Width4", "0001,\"A\"\r\n0002,\"B\"\r\n", true, 0, 10, 2},
        GeometryCase{"Width5", "H\r\n00001,\"A\"\r\n00002,\"B\"\r\n", true, 3, 11, 2},
        GeometryCase{"ShortEndMarker", kRec1 + kRec2 + "END\r\n", true, 0, 13, 2},
        GeometryCase{"EndMarkerAsLongAsARecord", kRec1 + kRec2 + "END--------\r\n", true, 0, 13, 2},
        GeometryCase{"HeadersOnly", "H1\r\nH2\r\n", false, 0, 0, 0},
        GeometryCase{"HeaderWithoutLineEnd", "H1", false, 0, 0, 0},
        GeometryCase{"Empty", "", false, 0, 0, 0},
        GeometryCase{"RecordWithoutLineEnd", "000001,\"AB\"", true, 0, 13, 0},
        GeometryCase{"Binary", std::string("\0\x01\xff\r\n\0", 6), false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes kMaxRecords + 2 numbered records. The count that comes back is capped at kMaxRecords.
TEST(ProgramBlock, MoreThanTheRecordLimitOpensWithTheLimit) {
    std::string block;
    char line[32];
    for (int i = 1; i <= pgmedit::kMaxRecords + 2; ++i) {
        std::snprintf(line, sizeof line, "%06d,\"A\"\r\n", i);
        block += line;
    }
    BlockGeometry g;
    ASSERT_TRUE(findBlockGeometry(block, g));
    EXPECT_EQ(g.recordCount, pgmedit::kMaxRecords);
}

TEST(ProgramBlock, CommentLineIsFoundAmongTheHeaderLines) {
    const std::string block = "HEAD\r\n\"C\",\"hello\"\r\n" + kRec1;
    BlockGeometry g;
    ASSERT_TRUE(findBlockGeometry(block, g));
    // "HEAD\r\n" takes 6 bytes, so the comment line starts at offset 6. commentOfLine returns the
    // text inside the second pair of quotes.
    EXPECT_EQ(g.commentLineOffset, 6u);
    EXPECT_EQ(pgmedit::commentOfLine(g.headerCommentLine), "hello");
}

struct ReconcileCase {
    const char* name;
    std::string block;
    std::string comment;
    std::string expected;
    bool modified;
};

class ReconcileTest : public ::testing::TestWithParam<ReconcileCase> {};

TEST_P(ReconcileTest, CommentLineFollowsTheDocument) {
    const auto& c = GetParam();
    std::string block = c.block;
    BlockGeometry g;
    ASSERT_TRUE(findBlockGeometry(block, g));
    // The block is edited in place, and the return value reports only whether the comment's
    // content changed.
    EXPECT_EQ(pgmedit::reconcileCommentLine(block, g, c.comment), c.modified);
    EXPECT_EQ(block, c.expected);
    // Inserting or removing the comment line shifts the records. Checking kRec1 at
    // firstRecordOffset shows that the offset in g is updated to match.
    EXPECT_EQ(block.compare(g.firstRecordOffset, kRec1.size(), kRec1), 0);
}

// A change in letter case alone still rewrites the line but counts as unmodified. An empty comment
// removes an existing line. With no comment line and an empty comment, the block stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReconcileTest,
    ::testing::Values(ReconcileCase{"SameCommentKeptByteForByte", "\"C\",\"abc\"\r\n" + kRec1,
                                    "abc", "\"C\",\"abc\"\r\n" + kRec1, false},
                      ReconcileCase{"CaseOnlyRewrittenUnmodified", "\"C\",\"ABC\"\r\n" + kRec1,
                                    "abc", "\"C\",\"abc\"\r\n" + kRec1, false},
                      ReconcileCase{"Replaced", "\"C\",\"abc\"\r\n" + kRec1, "longer",
                                    "\"C\",\"longer\"\r\n" + kRec1, true},
                      ReconcileCase{"Removed", "\"C\",\"abc\"\r\n" + kRec1, "", kRec1, true},
                      ReconcileCase{"Inserted", kRec1, "new", "\"C\",\"new\"\r\n" + kRec1, true},
                      ReconcileCase{"NoneAndEmpty", "H\r\n" + kRec1, "", "H\r\n" + kRec1, false},
                      // Only the comment line itself changes; the header line before it stays.
                      ReconcileCase{"SecondHeaderLine", "HEAD\r\n\"C\",\"a\"\r\n" + kRec1, "bb",
                                    "HEAD\r\n\"C\",\"bb\"\r\n" + kRec1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
