#pragma once

// The value rules of the program editor's field types, on plain strings in
// the system code page. The document applies them when it shows and stores a
// field; the in-place editor and the dialogs reuse them.
//
// Field types (FIELD_INFO::Type): 2 text, 3 decimal, 4 bit, 5 upper-case
// hexadecimal, any other masked lower-case hexadecimal.
//
// No rule ever leaves half of a double-byte character: where a cut would
// split one, that character becomes a blank.

#include <string>
#include <string_view>

namespace pgmedit {

[[nodiscard]] bool isTextType(int type);
[[nodiscard]] bool isDecimalType(int type);
// Bit and hexadecimal types: edited digit by digit through the mask.
[[nodiscard]] bool isMaskedType(int type);

// A character that must never reach a value: the record line locates values
// by commas and quotes and ends at CR LF.
[[nodiscard]] bool isForbiddenValueChar(char c);

// The text shown for a stored value: for every type but text, blanks read
// as "E" in a barcode field and as "0" otherwise.
[[nodiscard]] std::string shownText(std::string_view stored, int type, bool barcode);

// The exactly `width` bytes stored for `text`: forbidden characters become
// blanks; a shorter decimal text has its blanks turned into "0" and is
// right-aligned with "0" on the left; every other shorter text is padded with
// blanks; a longer text keeps its first `width` bytes.
[[nodiscard]] std::string storedValue(std::string_view text, int type, int width);

// (typed AND mask) OR (stored AND NOT mask) digit by digit over the typed
// text; non-hexadecimal characters count as 0; the result is lower case, or
// upper case for type 5. Text and decimal fields: `typed` unchanged.
[[nodiscard]] std::string mergeMaskedDigits(std::string_view stored, std::string_view typed,
                                            std::string_view mask, int type);

// Empty -> "0"; shorter -> "0" on the left; longer -> its rightmost `width`.
void fitDecimalToWidth(std::string& text, int width);
// Shorter -> blanks on the right; longer -> its rightmost `width` bytes.
void fitTextToWidth(std::string& text, int width);
// A barcode value: every blank becomes "E" and the text is padded with "E"
// to `width`.
void fillBarcode(std::string& text, int width);

// Byte offsets: true when `pos` is the second byte of a double-byte
// character of `text` (scanning from its start).
[[nodiscard]] bool isTrailByteAt(std::string_view text, std::size_t pos);

}  // namespace pgmedit

// Removes trailing blanks, CR, LF and tabs one whole character at a time.
void TrimTrailingBlanks(std::string& text);
// Removes every leading "0" (a text of zeros becomes empty).
void StripLeadingZeros(std::string& text);
