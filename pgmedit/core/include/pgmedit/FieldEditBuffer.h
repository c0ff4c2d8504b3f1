#pragma once

// The text of one field value while it is being edited, with its caret, its
// selection and the character rules of the field's type: which characters a
// field takes, overwrite and insert mode, and double-byte characters (bytes
// of the system code page) that are always kept whole. Both the grid's
// in-place editor and the dialogs' field control edit through it; the
// widgets only paint it and feed it keys.
//
// Every rejected character is reported (false) so that the caller beeps
// once for it. A comma, a double quote or a line break never gets in: the
// record line finds its values by them.

#include <string>
#include <string_view>
#include <vector>

namespace pgmedit {

class FieldEditBuffer {
public:
    // Grid: the in-place editor (overwrite may grow a text or decimal value
    // up to the width). Dialog: the dialogs' field control (overwrite never
    // lengthens the value, bit fields go through the bit digit check).
    enum class Mode { Grid, Dialog };
    enum class Move { Left, Right, Home, End };

    FieldEditBuffer(int type, int width, Mode mode = Mode::Grid);

    void setText(std::string text, int caret);
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] int type() const { return type_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int caret() const { return caret_; }
    [[nodiscard]] int anchor() const { return anchor_; }
    [[nodiscard]] bool hasSelection() const { return anchor_ != caret_; }
    [[nodiscard]] int selectionStart() const;
    [[nodiscard]] int selectionEnd() const;
    void selectAll();

    [[nodiscard]] bool overwrite() const { return overwrite_; }
    void setOverwrite(bool on) { overwrite_ = on; }

    // Dialog bit fields: one mask string and one flag per character position
    // counted from the right (element 0 is the rightmost digit). Without
    // them every hexadecimal digit is taken; storing still keeps the bits
    // outside the field's mask.
    void setBitMasks(std::vector<std::string> masks, std::vector<int> flags);

    // One whole character (one byte, or the two bytes of a double-byte
    // character). False when it was dropped.
    [[nodiscard]] bool typeChar(std::string_view ch);
    // Text from the clipboard: inserted at the caret (over the selection)
    // through the same rules, character by character. False when at least
    // one character was dropped.
    [[nodiscard]] bool paste(std::string_view bytes);
    // Backspace and Delete: a selection, else one whole character (in the
    // dialog control Backspace drops the selection and takes the character
    // before the caret). False when the key is swallowed (dialog bit
    // fields).
    bool backspace();
    bool deleteForward();
    // Caret moves by whole characters; `extend` grows the selection.
    void moveCaret(Move move, bool extend);
    // The caret at `position`, moved back to the start of the character it
    // would split; the selection is dropped.
    void setCaret(int position);
    // The caret to `position` (moved back the same way), keeping the anchor:
    // the selection grows or shrinks with a drag.
    void extendTo(int position);

    // Byte length of the character starting at `pos` of `text`.
    [[nodiscard]] static int charLength(std::string_view text, int pos);

private:
    [[nodiscard]] bool accept(std::string_view ch, std::string& out) const;
    [[nodiscard]] bool bitDigit(char c, char& out) const;
    void eraseSelection();
    void overwriteAt(int pos, const std::string& ch);
    [[nodiscard]] int charStartBefore(int pos) const;

    int type_;
    int width_;
    Mode mode_;
    std::string text_;
    int caret_ = 0;
    int anchor_ = 0;
    bool overwrite_ = true;
    std::vector<std::string> masks_;
    std::vector<int> flags_;
};

}  // namespace pgmedit
