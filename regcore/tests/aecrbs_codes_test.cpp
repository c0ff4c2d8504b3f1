/*
 * Checks the number and code helpers of the C API against tables of inputs and expected outputs.
 * The helpers cover strict decimal parsing with every overflow refused, decimal writing, parsing a
 * span given by offset and length, the three-digit code check, and splitting "code : name" text.
 * Each case runs under SCOPED_TRACE, so a failure names its input.
 */
#include "regcore/aecrbs_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(StringToIntegerTest, ParsesStrictlyAndRefusesEveryOverflow) {
    struct Case {
        const char* text;
        int result;
        int value;
    };
    // Null, empty input and a bare sign succeed with 0, and any number of leading zeros is
    // allowed. Spaces, a second sign, a dot or a value outside the int range fail. A failure still
    // writes 0 over the preset 77.
    const Case cases[] = {
        {nullptr, 1, 0},
        {"", 1, 0},
        {"0", 1, 0},
        {"+", 1, 0},
        {"-", 1, 0},
        {"-0", 1, 0},
        {"123", 1, 123},
        {"+123", 1, 123},
        {"-2147483648", 1, -2147483647 - 1},
        {"0002147483647", 1, 2147483647},
        {"-0002147483648", 1, -2147483647 - 1},
        {"000000000000000000001", 1, 1},
        {"2147483648", 0, 0},
        {"-2147483649", 0, 0},
        {"9999999999", 0, 0},
        {"12345678901", 0, 0},
        {"12a", 0, 0},
        {" 12", 0, 0},
        {"12 ", 0, 0},
        {"--1", 0, 0},
        {"+-1", 0, 0},
        {"1.5", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        int value = 77;
        EXPECT_EQ(AecrbsStringToInteger(&value, c.text), c.result);
        EXPECT_EQ(value, c.value);
    }
    // A null output pointer fails even for valid text.
    EXPECT_EQ(AecrbsStringToInteger(nullptr, "1"), 0);
}

TEST(IntegerToStringTest, WritesDecimal) {
    char out[16];
    // Covers both int limits. The minimum is written -2147483647 - 1 because 2147483648 does not
    // fit an int literal.
    for (int value : {0, -1, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(AecrbsIntegerToString(out, value), 1);
        EXPECT_EQ(std::string(out), std::to_string(value));
    }
}

TEST(FigureToIntegerTest, ParsesTheSubstringWhenTheTextIsLongEnough) {
    struct Case {
        const char* text;
        int offset;
        int length;
        int result;
        int value;
    };
    // On "20240315", offset 6 with length 2 gives 15, but length 3 runs past the end and fails.
    // Offset 8 with length 0 gives 0. "12x45" fails while the x is inside the span and succeeds
    // from offset 3. Negative offsets or lengths fail.
    const Case cases[] = {
        {nullptr, 0, 3, 1, 0},    {"", 5, 3, 1, 0},          {"20240315", 0, 4, 1, 2024},
        {"20240315", 4, 2, 1, 3}, {"20240315", 6, 2, 1, 15}, {"20240315", 6, 3, 0, 0},
        {"20240315", 8, 0, 1, 0}, {"12x45", 1, 3, 0, 0},     {"12x45", 3, 2, 1, 45},
        {"123", -1, 2, 0, 0},     {"123", 0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " @" + std::to_string(c.offset));
        int value = 77;
        EXPECT_EQ(AecrbsFigureToInteger(&value, c.text, c.offset, c.length), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CheckCodeTest, AcceptsEmptyOrThreeDigits) {
    struct Case {
        const char* text;
        int result;
    };
    // Only null, empty text or exactly three digits pass. Two or four digits, letters, spaces and
    // signs fail.
    const Case cases[] = {{nullptr, 1}, {"", 1},    {"007", 1}, {"999", 1}, {"07", 0},
                          {"0070", 0},  {"a07", 0}, {"00a", 0}, {" 07", 0}, {"-07", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(AecrbsCheckCode(c.text), c.result);
    }
}

TEST(DevideCodeTest, SplitsAtTheFirstColonAndTrims) {
    struct Case {
        const char* text;
        const char* code;
        const char* name;
    };
    // Without a colon, the trimmed text is both code and name. Only the first colon splits, so
    // "001:a:b" keeps "a:b" as the name, and each side is trimmed of spaces and tabs.
    const Case cases[] = {
        {" 001 : Main ", "001", "Main"},
        {"Main", "Main", "Main"},
        {"  Main\t", "Main", "Main"},
        {"001:a:b", "001", "a:b"},
        {":x", "", "x"},
        {"x:", "x", ""},
        {"", "", ""},
        {nullptr, "", ""},
        // A double-byte character is stepped over whole.
        {"\x82\xA0:\x82\xA2", "\x82\xA0", "\x82\xA2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        char code[64];
        char name[64];
        // Both outputs are filled with 'x', so an output left unwritten or unterminated would fail
        // the string checks.
        std::memset(code, 'x', sizeof code);
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(AecrbsDevideCode(code, name, c.text), 1);
        EXPECT_STREQ(code, c.code);
        EXPECT_STREQ(name, c.name);
    }
}

TEST(DevideCodeTest, MayWriteIntoItsOwnTextBuffer) {
    // The code output is the same buffer as the input text, and both outputs must still come out
    // right.
    char text[32] = " 002 : Sub ";
    char name[32];
    EXPECT_EQ(AecrbsDevideCode(text, name, text), 1);
    EXPECT_STREQ(text, "002");
    EXPECT_STREQ(name, "Sub");
}

}  // namespace
