/*
 * Models the editing of one field: a byte string with a caret and an anchor, where the selection
 * lies between them and double-byte characters of the code page are kept whole. Every typed or
 * pasted character passes through accept, which filters it by field type (2 text, 3 decimal, 5
 * upper-case hexadecimal, 4 bit, any other type plain hexadecimal). The character is then
 * inserted, or it overwrites the text. Dialog mode and Grid mode differ in when a selection is
 * dropped, in how bit digits are filtered and in how far overwriting may reach. All positions are
 * byte offsets.
 */
#include "pgmedit/FieldEditBuffer.h"

#include "pgmedit/FieldRules.h"
#include "platform/codepage.h"

#include <algorithm>

namespace pgmedit {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Any byte that is not a hex digit reads as 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

bool isLead(char c) {
    return platform::codepage::isLeadByte(static_cast<unsigned char>(c));
}

}  // namespace

// A negative width is treated as 0.
FieldEditBuffer::FieldEditBuffer(int type, int width, Mode mode)
    : type_(type), width_(std::max(width, 0)), mode_(mode) {}

int FieldEditBuffer::charLength(std::string_view text, int pos) {
    const auto p = static_cast<std::size_t>(pos);
    // A lead byte counts as two bytes only when a byte follows it; a lead byte at the very end
    // counts as one.
    return p + 1 < text.size() && isLead(text[p]) ? 2 : 1;
}

// Walks from the start one whole character at a time and returns the start of the character that
// ends at or straddles pos. With a two-byte character at 0 followed by B, pos 3 gives 2 and pos 2
// gives 0.
int FieldEditBuffer::charStartBefore(int pos) const {
    int start = 0;
    for (int i = 0; i < pos;) {
        start = i;
        i += charLength(text_, i);
    }
    return start;
}

void FieldEditBuffer::setCaret(int position) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    // A position on a trail byte moves back to the start of its character, and the selection
    // collapses to that point.
    if (isTrailByteAt(text_, static_cast<std::size_t>(position))) --position;
    caret_ = anchor_ = position;
}

void FieldEditBuffer::extendTo(int position) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    if (isTrailByteAt(text_, static_cast<std::size_t>(position))) --position;
    // Like setCaret, but the anchor stays, so the selection grows or shrinks.
    caret_ = position;
}

void FieldEditBuffer::setText(std::string text, int caret) {
    text_ = std::move(text);
    setCaret(caret);
}

int FieldEditBuffer::selectionStart() const {
    return std::min(anchor_, caret_);
}

int FieldEditBuffer::selectionEnd() const {
    return std::max(anchor_, caret_);
}

void FieldEditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
}

// Index k of masks and flags stands for the k-th digit counted from the right end of the field, so
// index 0 is the last digit.
void FieldEditBuffer::setBitMasks(std::vector<std::string> masks, std::vector<int> flags) {
    masks_ = std::move(masks);
    flags_ = std::move(flags);
}

bool FieldEditBuffer::bitDigit(char c, char& out) const {
    // Nothing can be typed at or past the field's width.
    if (caret_ >= width_) return false;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (flags_.empty()) {
        // No masks supplied: any digit; the document's merge keeps the
        // protected bits when the value is stored.
        out = kDigits[hexValue(c)];
        return true;
    }
    // For example, with width 4 and the caret at 0, k is 3.
    const auto k = static_cast<std::size_t>(width_ - caret_ - 1);
    if (k < flags_.size() && flags_[k] != 0) {
        int mask = 0;
        const std::string& bits = k < masks_.size() ? masks_[k] : std::string();
        // Up to four characters are read from the end of the mask string, and every character that
        // is not 0 sets a bit, with the rightmost character as bit 0. The mask 0101 gives 5, so
        // typing F (15) stores 15 & 5, which is 5.
        for (std::size_t i = 0; i < bits.size() && i < 4; ++i)
            if (bits[bits.size() - 1 - i] != '0') mask |= 1 << i;
        out = kDigits[hexValue(c) & mask];
        return true;
    }
    // A digit with no flag, or with a zero flag, is accepted only as a decimal digit, exactly as
    // typed.
    out = c;
    return c >= '0' && c <= '9';
}

bool FieldEditBuffer::accept(std::string_view ch, std::string& out) const {
    // Only one byte, or a two-byte character, can be accepted.
    if (ch.empty() || ch.size() > 2) return false;
    if (ch.size() == 2) {
        // A double-byte character: text fields only, and only as a whole.
        if (!isTextType(type_) || !isLead(ch[0])) return false;
        out.assign(ch);
        return true;
    }
    char c = ch[0];
    // Comma, quote, CR, LF and control characters are refused for every type.
    if (isForbiddenValueChar(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    if (isLead(c)) return false;  // a lead byte without its trail
    if (isTextType(type_)) {
        out.assign(1, c);
        return true;
    }
    // Type 5 turns lower-case letters into upper case before the hex check.
    if (type_ == 5 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!isHexDigit(c)) return false;
    if (isDecimalType(type_) && !(c >= '0' && c <= '9')) return false;
    // Dialog bit fields are also filtered through the masks. The result depends on caret_, so the
    // caret must already be where the digit will go.
    if (mode_ == Mode::Dialog && type_ == 4 && !bitDigit(c, c)) return false;
    out.assign(1, c);
    return true;
}

void FieldEditBuffer::eraseSelection() {
    const int a = selectionStart();
    // With no selection this erases nothing and only sets anchor_ to caret_.
    text_.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(selectionEnd() - a));
    caret_ = anchor_ = a;
}

void FieldEditBuffer::overwriteAt(int pos, const std::string& ch) {
    // Remove the whole characters under [pos, pos + size); a character that
    // reaches past that range leaves blanks for its other bytes, so nothing
    // after it shifts and no half character stays behind.
    const int size = static_cast<int>(text_.size());
    const int want = static_cast<int>(ch.size());
    int end = pos;
    while (end < pos + want && end < size) end += charLength(text_, end);
    // For example, with A, a two-byte character and C, and x written at 1: end becomes 3 and over
    // becomes 1, so the result is A, x, a blank and C.
    const int over = std::max(0, end - (pos + want));
    text_.replace(static_cast<std::size_t>(pos),
                  static_cast<std::size_t>(std::min(end, size) - pos),
                  ch + std::string(static_cast<std::size_t>(over), ' '));
    caret_ = anchor_ = pos + want;
}

bool FieldEditBuffer::typeChar(std::string_view ch) {
    // The dialog control drops any selection before it looks at the
    // character, so even a refused one leaves none (the caret stays).
    if (mode_ == Mode::Dialog) anchor_ = caret_;
    std::string c;
    if (!accept(ch, c)) return false;
    // Dialog bit fields always overwrite, whatever overwrite_ says.
    const bool bitField = mode_ == Mode::Dialog && type_ == 4;
    if (!overwrite_ && !bitField) {
        // The grid's editor inserts a letter of an upper-case hexadecimal
        // field as typed; storing the value makes it upper case.
        if (mode_ == Mode::Grid && type_ == 5) c.assign(ch);
        eraseSelection();
        text_.insert(static_cast<std::size_t>(caret_), c);
        caret_ = anchor_ = caret_ + static_cast<int>(c.size());
        return true;
    }
    // In overwrite mode, a selection is still replaced by insertion.
    if (hasSelection()) {
        eraseSelection();
        text_.insert(static_cast<std::size_t>(caret_), c);
        caret_ = anchor_ = caret_ + static_cast<int>(c.size());
        return true;
    }
    const int s = caret_;
    const int lead = static_cast<int>(c.size()) - 1;
    // A decimal field refuses any character whose last byte would land at or past the width.
    if (isDecimalType(type_) && s + lead >= width_) return false;
    const int length = static_cast<int>(text_.size());
    const int limit =
        mode_ == Mode::Grid && (isTextType(type_) || isDecimalType(type_)) ? width_ : length;
    // In Grid mode, text and decimal fields can be overwritten up to the width, which extends the
    // text. Elsewhere only bytes that already exist can be overwritten. With width 8, text length
    // 5 and the caret at 5, Grid text is accepted while Dialog is refused.
    if (s + lead >= limit) return false;
    overwriteAt(s, c);
    return true;
}

// Splits bytes into whole characters and runs each one through accept. Refused characters are
// dropped and the rest replace the selection at the caret. Returns false if any character was
// dropped.
bool FieldEditBuffer::paste(std::string_view bytes) {
    std::string kept;
    bool all = true;
    for (int i = 0; i < static_cast<int>(bytes.size());) {
        const int n = charLength(bytes, i);
        std::string c;
        std::string_view piece =
            bytes.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(n));
        // A lead byte at the very end has lost its trail: drop it.
        if (n == 1 && isLead(piece[0])) piece = {};
        if (accept(piece, c))
            kept += c;
        else
            all = false;
        i += n;
    }
    eraseSelection();
    text_.insert(static_cast<std::size_t>(caret_), kept);
    caret_ = anchor_ = caret_ + static_cast<int>(kept.size());
    return all;
}

bool FieldEditBuffer::backspace() {
    // Dialog bit fields refuse deletion. Every other case returns true, even when nothing was
    // erased.
    if (mode_ == Mode::Dialog && type_ == 4) return false;
    // Backspace is a character too: the dialog control drops its selection
    // first, so it takes the character before the caret, never the
    // selection.
    if (mode_ == Mode::Dialog) anchor_ = caret_;
    if (hasSelection()) {
        eraseSelection();
    } else if (caret_ > 0) {
        // Removes the whole character before the caret, both bytes of a double-byte character.
        const int start = charStartBefore(caret_);
        text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(caret_ - start));
        caret_ = anchor_ = start;
    }
    return true;
}

bool FieldEditBuffer::deleteForward() {
    // Unlike backspace, this keeps a Dialog selection and erases it.
    if (mode_ == Mode::Dialog && type_ == 4) return false;
    if (hasSelection()) {
        eraseSelection();
    } else if (caret_ < static_cast<int>(text_.size())) {
        text_.erase(static_cast<std::size_t>(caret_),
                    static_cast<std::size_t>(charLength(text_, caret_)));
    }
    return true;
}

void FieldEditBuffer::moveCaret(Move move, bool extend) {
    const int size = static_cast<int>(text_.size());
    int to = caret_;
    // Without shift, Left or Right with a selection moves to the matching edge of the selection
    // instead of stepping.
    if (!extend && hasSelection() && (move == Move::Left || move == Move::Right)) {
        to = move == Move::Left ? selectionStart() : selectionEnd();
    } else {
        switch (move) {
            case Move::Left:
                to = caret_ > 0 ? charStartBefore(caret_) : 0;
                break;
            case Move::Right:
                to = caret_ < size ? caret_ + charLength(text_, caret_) : size;
                break;
            case Move::Home:
                to = 0;
                break;
            case Move::End:
                to = size;
                break;
        }
    }
    caret_ = to;
    if (!extend) anchor_ = to;
}

}  // namespace pgmedit
