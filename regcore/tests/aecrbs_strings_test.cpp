#include "regcore/aecrbs_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(GetCharcTest, RecognisesShiftJisPairs) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"A", 1},
        {"", 1},
        {"\x81\x40", 2},
        {"\x9F\x7E", 2},
        {"\xE0\x80", 2},
        {"\xFC\xFC", 2},
        {"\x80\x40", 1},
        {"\xA0\x40", 1},
        {"\xFD\x40", 1},
        {"\x81\x3F", 1},
        {"\x81\x7F", 1},
        {"\x81\xFD", 1},
        // A lead byte just before the terminator is one byte: the test stops
        // at the terminator.
        {"\x81", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(AecrbsGetCharc(c.text), c.width);
    }
}

TEST(GetCharcTest, NeverLooksPastTheTerminator) {
    // A heap block of exactly two bytes: lead byte and terminator. The
    // sanitizer build reports any read beyond it.
    auto* block = static_cast<char*>(AecrbsMalloc(2));
    block[0] = '\x81';
    block[1] = '\0';
    EXPECT_EQ(AecrbsGetCharc(block), 1);
    char out[4];
    EXPECT_EQ(AecrbsStripFiller(out, block, ' '), 1);
    EXPECT_STREQ(out, "\x81");
    AecrbsFree(block);
}

TEST(StripStringTest, DropsBlanksAndControlsAtBothEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"  abc  ", "abc"}, {"\t\r\nabc\x01", "abc"},  {"a b", "a b"},   {"   ", ""}, {"", ""},
        {nullptr, ""},      {"\x82\xA0 ", "\x82\xA0"}, {"\x7F", "\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        char out[32];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(AecrbsStripString(out, c.text), 1);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(StripStringTest, TrimsInPlace) {
    char text[] = "   moved   ";
    EXPECT_EQ(AecrbsStripString(text, text), 1);
    EXPECT_STREQ(text, "moved");
}

TEST(StripFillerTest, DropsTheTrailingRunOfFillers) {
    struct Case {
        const char* text;
        char filler;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC000", '0', "ABC"},
        {"A0B0", '0', "A0B"},
        {"0000", '0', ""},
        {"ABC", '0', "ABC"},
        {"", '0', ""},
        {nullptr, '0', ""},
        {"AB  ", ' ', "AB"},
        // The second byte of a double-byte character is no filler even when
        // it has the filler's value.
        {"A\x81\x40@@", '@', "A\x81\x40"},
        {"\x81\x40", '@', "\x81\x40"},
        {"A@\x81\x40@", '@', "A@\x81\x40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text ? c.text : "(null)")));
        char out[32];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(AecrbsStripFiller(out, c.text, c.filler), 1);
        EXPECT_STREQ(out, c.expected);
    }
}

}  // namespace
