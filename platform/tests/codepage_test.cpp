/*
 * Checks that text converts to UTF-8 and back unchanged in three code pages, and that characters a
 * code page cannot hold come out as underscores.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::codepage;

struct Case {
    unsigned codePage;
    std::string native;
    std::string utf8;
};

TEST(CodePageTest, RoundTripsInEachSupportedCodePage) {
    const Case cases[] = {
        {1252, "Caf\xe9 \x80", "Caf\xc3\xa9 \xe2\x82\xac"},
        {1256, "\xc7\xe1", "\xd8\xa7\xd9\x84"},  // Arabic alef, lam
        {932, "\x83\x65\x83\x58\x83\x67",
         "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"},  // katakana "tesuto"
    };
    // The streamed code page names the failing case.
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(c.native, c.codePage), c.utf8) << c.codePage;
        EXPECT_EQ(fromUtf8(c.utf8, c.codePage), c.native) << c.codePage;
    }
}

TEST(CodePageTest, UnrepresentableCharactersBecomeUnderscores) {
    EXPECT_EQ(fromUtf8("a\xe3\x83\x86z", 1252), "a_z");
    EXPECT_EQ(fromUtf8("\xd8\xa7\xe2\x82\xac", 1256), "\xc7\x80");
    // toUtf16 and fromUtf16 are called without a code page, so the system one is set first.
    setSystemCodePage(1252);
    EXPECT_EQ(fromUtf16(u"x\u0627y"), "x_y");
    EXPECT_EQ(toUtf16("Caf\xe9"), u"Caf\u00e9");
}

}  // namespace
