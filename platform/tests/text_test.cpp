// The bounded copy of text into fixed buffers.

#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::text::copyBounded;
using platform::text::Overflow;

// The buffer holds 8 bytes, so seven characters plus the terminator is the longest text that fits;
// both rules return true when nothing is cut, and an empty text fits under either rule.
TEST(BoundedCopyTest, WholeTextsAreCopiedWithTheirTerminator) {
    char out[8];
    EXPECT_TRUE(copyBounded(out, sizeof out, "1234567", Overflow::Empty));
    EXPECT_STREQ(out, "1234567");
    EXPECT_TRUE(copyBounded(out, sizeof out, "", Overflow::Truncate));
    EXPECT_STREQ(out, "");
}

TEST(BoundedCopyTest, EmptyRuleRefusesWhatDoesNotFit) {
    char out[8] = "old";
    // "12345678" needs 9 bytes with its terminator, so the Empty rule returns false and leaves an
    // empty string in place of "old".
    EXPECT_FALSE(copyBounded(out, sizeof out, "12345678", Overflow::Empty));
    EXPECT_STREQ(out, "");
    std::strcpy(out, "old");
    // The std::string form keeps all 3 bytes, NUL included; under Empty the call fails and empties
    // the buffer instead of keeping "a".
    EXPECT_FALSE(copyBounded(out, sizeof out, std::string("a\0b", 3), Overflow::Empty))
        << "a path with a NUL inside must not become a shorter path";
    EXPECT_STREQ(out, "");
}

TEST(BoundedCopyTest, TruncateRuleKeepsWhatFits) {
    char out[8];
    // Truncate keeps the first 7 bytes but still returns false, so false means a cut under both
    // rules.
    EXPECT_FALSE(copyBounded(out, sizeof out, "123456789", Overflow::Truncate));
    EXPECT_STREQ(out, "1234567");
    // Under Truncate the same kind of embedded NUL ends the text, and nothing counts as cut.
    EXPECT_TRUE(copyBounded(out, sizeof out, std::string("ab\0cd", 5), Overflow::Truncate))
        << "the text ends at its first NUL";
    EXPECT_STREQ(out, "ab");
}

TEST(BoundedCopyTest, TruncateNeverHalvesADoubleByteCharacter) {
    // Six single bytes, then "\x82\xa0" (hiragana a in Shift_JIS) across the cut.
    const std::string text = std::string("123456") + "\x82\xa0" + "z";
    char out[8];
    // With code page 932 the lead byte 0x82 would take the last free slot (index 6) without its
    // trail byte, so the copy stops at six bytes.
    EXPECT_FALSE(copyBounded(out, sizeof out, text, Overflow::Truncate, 932));
    EXPECT_STREQ(out, "123456") << "no lone lead byte at the end";
    EXPECT_FALSE(copyBounded(out, sizeof out, text, Overflow::Truncate, 1252));
    EXPECT_STREQ(out, "123456\x82") << "a single-byte code page has no pairs";
    const std::string pairs = "\x82\xa0\x82\xa0\x82\xa0\x82\xa0";
    // Four pairs are 8 bytes; seven slots hold three whole pairs (6 bytes), and the seventh byte
    // would be a lone lead byte.
    EXPECT_FALSE(copyBounded(out, sizeof out, pairs, Overflow::Truncate, 932));
    EXPECT_EQ(std::string(out), "\x82\xa0\x82\xa0\x82\xa0");
}

TEST(BoundedCopyTest, NothingIsWrittenWithoutRoom) {
    char out[2] = {'x', 'y'};
    // A size of 0 leaves no room even for a terminator, so the buffer is not touched.
    EXPECT_FALSE(copyBounded(out, 0, "a", Overflow::Truncate));
    EXPECT_EQ(out[0], 'x');
    EXPECT_FALSE(copyBounded(nullptr, 4, "a", Overflow::Empty));
}

}  // namespace
