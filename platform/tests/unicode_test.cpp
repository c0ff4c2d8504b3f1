/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. A table covers valid
 * sequences of one to four bytes and malformed input, each expected to become U+FFFD, while an
 * embedded NUL passes through unchanged. UTF-16 text must survive a round trip, and lone
 * surrogates must become the three-byte UTF-8 replacement.
 */
#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, Utf8ToUtf16ReplacesMalformedSequences) {
    const Utf8Case cases[] = {
        {"ascii", "Help", u"Help"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"three-byte", "\xE6\x97\xA5", u"\u65E5"},
        {"four-byte", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead", "\xFF", u"\uFFFD"},
        {"short sequence", "\xE6\x97z", u"\uFFFDz"},
        {"cut at the end", "a\xF0\x9F", u"a\uFFFD"},
        {"overlong", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        // All cases share one assertion, so the trace labels any failure with the case name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::unicode::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf, Utf16ToUtf8RoundTripsAndReplacesLoneSurrogates) {
    const std::u16string text = u"a\u00E9\u65E5\U0001F600";
    EXPECT_EQ(platform::unicode::utf8ToUtf16(platform::unicode::utf16ToUtf8(text)), text);
    EXPECT_EQ(platform::unicode::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(platform::unicode::utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
    // A high surrogate at the end has no low surrogate to pair with, so it is replaced.
    EXPECT_EQ(platform::unicode::utf16ToUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
}

}  // namespace
