/*
 * Drives FieldEditBuffer through scripted keystrokes and direct calls, then checks the resulting
 * text, caret, selection and the number of refused actions. Each TypingCase row builds a buffer
 * from its type, width and mode, then sets the overwrite flag and the starting text and caret.
 * run() maps every key byte onto moveCaret, backspace, deleteForward, setOverwrite or typeChar,
 * and counts each false return. The parameterised fixture switches to code page 932 so that a lead
 * byte and its trail byte travel together as one character. The standalone tests cover bit masks,
 * selection rules that differ between Grid and Dialog mode, and paste.
 */
#include "pgmedit/FieldEditBuffer.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

using pgmedit::FieldEditBuffer;
using Mode = FieldEditBuffer::Mode;

// Keys in a case: '<' Left, '>' Right, 'H' Home, '$' End, '#' Backspace,
// '~' Delete, '^' Insert (flip overwrite); "\x8a\xbf" is one double-byte
// character; any other byte is typed.
struct TypingCase {
    // Becomes the gtest parameter name through the lambdas at the end of each
    // INSTANTIATE_TEST_SUITE_P, so it must be a valid test name and unique within its suite.
    const char* name;
    int type;
    // Counted in bytes, so a double-byte character uses two positions: with width 4 and "ABC"
    // there is no room for one (DoubleByteAtLastPosition).
    int width;
    Mode mode;
    // Applied before setText; a '^' key flips it in the middle of a run.
    bool overwrite;
    const char* start;
    // Byte offset handed to setText together with start.
    int caret;
    const char* keys;
    const char* text;  // after the keys
    int caretAfter;
    // Only backspace, deleteForward and typeChar can add to this count; caret moves and '^' never
    // do.
    int rejected;
};

// Single-byte keys are handled one per iteration. A lead byte is joined with the next byte and
// sent to typeChar as one two-byte character. For "\x8a\xbf" at i = 0, ch is keys.substr(0, 2), i
// becomes 1, and the loop's ++i moves past the trail byte.
void run(FieldEditBuffer& b, std::string_view keys, int& rejected) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char k = keys[i];
        switch (k) {
            case '<':
                b.moveCaret(FieldEditBuffer::Move::Left, false);
                break;
            case '>':
                b.moveCaret(FieldEditBuffer::Move::Right, false);
                break;
            case 'H':
                b.moveCaret(FieldEditBuffer::Move::Home, false);
                break;
            case '$':
                b.moveCaret(FieldEditBuffer::Move::End, false);
                break;
            case '#':
                if (!b.backspace()) ++rejected;
                break;
            case '~':
                if (!b.deleteForward()) ++rejected;
                break;
            case '^':
                b.setOverwrite(!b.overwrite());
                break;
            default: {
                // The cast keeps bytes such as 0x8a from turning negative where char is signed.
                const bool lead = platform::codepage::isLeadByte(static_cast<unsigned char>(k));
                // A lead byte in the last position has no partner, so it is sent alone instead of
                // reading past the end.
                const std::string_view ch = keys.substr(i, lead && i + 1 < keys.size() ? 2 : 1);
                // Skips the trail byte so it is not run again as a key of its own.
                i += ch.size() - 1;
                if (!b.typeChar(ch)) ++rejected;
            }
        }
    }
}

class TypingTest : public ::testing::TestWithParam<TypingCase> {
protected:
    // Set before every case so that both run() and the buffer see the test's double-byte pairs as
    // whole characters.
    void SetUp() override { platform::codepage::setSystemCodePage(932); }
    // Switches to 1252 after each case so that 932 does not carry over into later tests.
    void TearDown() override { platform::codepage::setSystemCodePage(1252); }
};

TEST_P(TypingTest, KeysGiveTextCaretAndBeeps) {
    const auto& c = GetParam();
    FieldEditBuffer b(c.type, c.width, c.mode);
    // The flag is set before setText, so the starting text and caret are placed with it already in
    // force.
    b.setOverwrite(c.overwrite);
    b.setText(c.start, c.caret);
    int rejected = 0;
    run(b, c.keys, rejected);
    EXPECT_EQ(b.text(), c.text);
    EXPECT_EQ(b.caret(), c.caretAfter);
    EXPECT_EQ(rejected, c.rejected);
}

const char kKan[] = "\x8a\xbf";  // one double-byte character

// Grid rows. In overwrite mode a text field can grow until it reaches the width. Insert mode has
// no width limit: 7 bytes go into width 5. Worked case TextOverwriteInside: "ABCD" with the caret
// at 1, typing "xy" replaces B and C, giving "AxyD" with the caret at 3. In
// DoubleByteOverSingleThenDouble the new character covers "A" and the lead byte 0x8a; the orphaned
// trail byte 0xbf turns into a blank, so the result is "\x8b\x40 BC" with the caret at 2.
INSTANTIATE_TEST_SUITE_P(
    Grid, TypingTest,
    ::testing::Values(
        TypingCase{"TextOverwriteGrowsToWidth", 2, 4, Mode::Grid, true, "AB", 2, "X", "ABX", 3, 0},
        TypingCase{"TextFullBeeps", 2, 4, Mode::Grid, true, "ABCD", 4, "X", "ABCD", 4, 1},
        TypingCase{"TextOverwriteInside", 2, 4, Mode::Grid, true, "ABCD", 1, "xy", "AxyD", 3, 0},
        TypingCase{"CommaQuoteNeverGetIn", 2, 6, Mode::Grid, true, "", 0, "a,\"b", "ab", 2, 2},
        TypingCase{"InsertHasNoLimit", 2, 5, Mode::Grid, false, "", 0, "ABCDEFG", "ABCDEFG", 7, 0},
        TypingCase{"DecimalInsert", 3, 3, Mode::Grid, false, "", 0, "12345", "12345", 5, 0},
        TypingCase{"DecimalTakesDigitsOnly", 3, 4, Mode::Grid, true, "", 0, "1aA-2", "12", 2, 3},
        TypingCase{"DecimalFullBeeps", 3, 3, Mode::Grid, true, "123", 3, "4", "123", 3, 1},
        TypingCase{"HexRejectsG", 6, 4, Mode::Grid, true, "1234", 0, "g", "1234", 0, 1},
        TypingCase{"HexNeverGrows", 6, 4, Mode::Grid, true, "1234", 3, "ab", "123a", 4, 1},
        TypingCase{"Type5UpperCases", 5, 4, Mode::Grid, true, "1234", 0, "ab", "AB34", 2, 0},
        // Inserted as typed (the stored value is upper case all the same).
        TypingCase{"Type5InsertAsTyped", 5, 4, Mode::Grid, false, "12", 1, "aBg", "1aB2", 3, 1},
        TypingCase{"DoubleByteInHexRefusedWhole", 6, 4, Mode::Grid, true, "1234", 0, "\x8a\xbf",
                   "1234", 0, 1},
        TypingCase{"DoubleByteInText", 2, 4, Mode::Grid, true, "ABCD", 0, "\x8a\xbf",
                   "\x8a\xbf"
                   "CD",
                   2, 0},
        // At the last position a double-byte character does not fit: it is
        // refused whole, nothing of it is written.
        TypingCase{"DoubleByteAtLastPosition", 2, 4, Mode::Grid, true, "ABC", 3, "\x8a\xbf", "ABC",
                   3, 1},
        // Over a single-byte character followed by a double-byte one: the
        // second character's other byte becomes a blank, never a lone trail.
        TypingCase{"DoubleByteOverSingleThenDouble", 2, 6, Mode::Grid, true,
                   "A\x8a\xbf"
                   "BC",
                   0, "\x8b\x40", "\x8b\x40 BC", 2, 0},
        TypingCase{"SingleOverDoubleLeavesBlank", 2, 4, Mode::Grid, true,
                   "\x8a\xbf"
                   "CD",
                   0, "x", "x CD", 1, 0},
        TypingCase{"CaretSkipsWholeCharacters", 2, 6, Mode::Grid, true,
                   "A\x8a\xbf"
                   "B",
                   0, ">>#", "AB", 1, 0},
        TypingCase{"DeleteTakesWholeCharacter", 2, 6, Mode::Grid, true,
                   "A\x8a\xbf"
                   "B",
                   1, "~", "AB", 1, 0},
        TypingCase{"InsertKeySwitchesMode", 2, 4, Mode::Grid, true, "ABCD", 1, "^x", "AxBCD", 2,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// Dialog rows. Overwrite at the end of the value is refused instead of appending. A type 4 field
// refuses both Backspace and Delete. Without masks it uppercases and overwrites "00" into "FA"
// even though overwrite is false.
INSTANTIATE_TEST_SUITE_P(
    Dialog, TypingTest,
    ::testing::Values(
        // Overwrite never lengthens a dialog value.
        TypingCase{"DialogEndBeeps", 2, 6, Mode::Dialog, true, "AB", 2, "X", "AB", 2, 1},
        TypingCase{"DialogOverwrite", 2, 6, Mode::Dialog, true, "AB", 0, "X", "XB", 1, 0},
        TypingCase{"DialogDecimalNoLowerHex", 3, 4, Mode::Dialog, true, "0000", 0, "aF1", "1000", 1,
                   2},
        TypingCase{"DialogDoubleByteKeepsWhole", 2, 4, Mode::Dialog, true,
                   "A\x8a\xbf"
                   "B",
                   0, "\x8b\x40", "\x8b\x40 B", 2, 0},
        TypingCase{"DialogBitSwallowsBackspace", 4, 2, Mode::Dialog, false, "12", 2, "#~", "12", 2,
                   2},
        // No masks supplied: a bit field takes any digit, always overwriting.
        TypingCase{"DialogBitWithoutMasks", 4, 2, Mode::Dialog, false, "00", 0, "fa", "FA", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second list passed to setBitMasks changes which digits get through. With {1, 1} an F is
// accepted at both positions and stored as 7 and then 1. With {0, 0} the F is refused and a 9 is
// taken.
TEST(FieldEditBuffer, BitDigitCheckWithMasks) {
    FieldEditBuffer b(4, 2, Mode::Dialog);
    b.setBitMasks({"1", "0111"}, {1, 1});
    b.setText("00", 0);
    EXPECT_TRUE(b.typeChar("F"));
    EXPECT_TRUE(b.typeChar("F"));
    EXPECT_EQ(b.text(), "71");
    b.setBitMasks({"1", "0111"}, {0, 0});
    b.setText("00", 0);
    EXPECT_FALSE(b.typeChar("F"));
    EXPECT_TRUE(b.typeChar("9"));
    EXPECT_EQ(b.text(), "90");
    b.setText("90", 2);
    // The caret already sits at the width, so even an acceptable digit is refused.
    EXPECT_FALSE(b.typeChar("1"));  // past the width
}

// The dialog control drops its selection before it looks at a character;
// the grid's editor keeps it when the character is refused.
TEST(FieldEditBuffer, SelectionAndARefusedCharacter) {
    // After two Shift+Right moves the selection covers offsets 0 to 2. The refused 'g' still
    // clears it and leaves the caret at 2. The 'a' that follows then overwrites offset 2 alone,
    // giving "12a4".
    FieldEditBuffer dialog(6, 4, Mode::Dialog);
    dialog.setText("1234", 0);
    dialog.moveCaret(FieldEditBuffer::Move::Right, true);
    dialog.moveCaret(FieldEditBuffer::Move::Right, true);
    EXPECT_FALSE(dialog.typeChar("g"));
    EXPECT_FALSE(dialog.hasSelection());
    EXPECT_EQ(dialog.caret(), 2);
    EXPECT_TRUE(dialog.typeChar("a"));
    EXPECT_EQ(dialog.text(), "12a4");
    // The same start in Grid mode: a single Shift+Right selection survives the refused 'g'.
    FieldEditBuffer grid(6, 4, Mode::Grid);
    grid.setText("1234", 0);
    grid.moveCaret(FieldEditBuffer::Move::Right, true);
    EXPECT_FALSE(grid.typeChar("g"));
    EXPECT_TRUE(grid.hasSelection());
}

// Backspace over a selection "BC" (caret after the C): the grid's editor
// takes the selection; the dialog control drops it first and takes the C.
TEST(FieldEditBuffer, BackspaceOverASelection) {
    // Both modes get the same steps: the caret starts at 1 and two Shift+Right moves select "BC"
    // (offsets 1 to 3).
    for (const Mode mode : {Mode::Grid, Mode::Dialog}) {
        FieldEditBuffer b(2, 6, mode);
        b.setText("ABCD", 1);
        b.moveCaret(FieldEditBuffer::Move::Right, true);
        b.moveCaret(FieldEditBuffer::Move::Right, true);
        // Grid removes the whole selection, giving "AD" with the caret at 1. Dialog first drops
        // the selection and then removes only the C before the caret, giving "ABD" with the caret
        // at 2.
        EXPECT_TRUE(b.backspace());
        EXPECT_EQ(b.text(), mode == Mode::Grid ? "AD" : "ABD");
        EXPECT_EQ(b.caret(), mode == Mode::Grid ? 1 : 2);
        // Delete takes the selection in both.
        b.setText("ABCD", 1);
        b.moveCaret(FieldEditBuffer::Move::Right, true);
        b.moveCaret(FieldEditBuffer::Move::Right, true);
        EXPECT_TRUE(b.deleteForward());
        EXPECT_EQ(b.text(), "AD");
    }
}

TEST(FieldEditBuffer, PasteGoesThroughTheCharacterRulesWithOneReport) {
    // Built without a mode argument. In the paste below, the comma, CR, LF and 'x' are refused
    // while 3, 4 and 5 go in. The single false return stands for all of those refusals.
    FieldEditBuffer dec(3, 6);
    dec.setText("12", 2);
    EXPECT_FALSE(dec.paste("3,4\r\n5x"));
    EXPECT_EQ(dec.text(), "12345");
    FieldEditBuffer text(2, 10);
    text.setText("", 0);
    EXPECT_FALSE(text.paste("a,b\"c\r\nd"));
    EXPECT_EQ(text.text(), "abcd");
    // When every byte is accepted, paste returns true.
    EXPECT_TRUE(text.paste("ef"));
    EXPECT_EQ(text.text(), "abcdef");
}

TEST(FieldEditBuffer, PasteNeverKeepsALoneLeadByte) {
    // This test sets the code page itself because it is outside the fixture. EXPECT failures do
    // not abort the test, so the reset at the end still runs.
    platform::codepage::setSystemCodePage(932);
    FieldEditBuffer text(2, 10);
    text.setText("", 0);
    // The trailing 0x8a has no trail byte. It is dropped, and that alone makes paste return false.
    EXPECT_FALSE(text.paste(std::string("a") + kKan + "\x8a"));
    EXPECT_EQ(text.text(), std::string("a") + kKan);
    platform::codepage::setSystemCodePage(1252);
}

TEST(FieldEditBuffer, OverwriteReplacesASelection) {
    // Built with the default mode. Typing over a selection from 1 to 3 replaces "BC" with one
    // character, giving "AxD" with the caret at 2.
    FieldEditBuffer b(2, 4);
    b.setText("ABCD", 1);
    b.moveCaret(FieldEditBuffer::Move::Right, true);
    b.moveCaret(FieldEditBuffer::Move::Right, true);
    EXPECT_EQ(b.selectionStart(), 1);
    EXPECT_EQ(b.selectionEnd(), 3);
    EXPECT_TRUE(b.typeChar("x"));
    EXPECT_EQ(b.text(), "AxD");
    EXPECT_EQ(b.caret(), 2);
}

}  // namespace
