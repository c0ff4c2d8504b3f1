/*
 * Holds the field-type rules that the document, the edit buffer and the grid share. Type 2 is
 * text, type 3 is decimal, and every other type holds hexadecimal digits combined with a mask
 * (type 5 in upper case). It converts between the stored and shown forms of values and fits text
 * to a field's width, and every cut respects the double-byte characters of the code page.
 */
#include "pgmedit/FieldRules.h"

#include "platform/codepage.h"

#include <algorithm>

namespace pgmedit {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Makes `text[0, width)` end on a character boundary: a lead byte whose
// trail would fall outside becomes a blank.
void blankSplitLead(std::string& text, std::size_t width) {
    // With width 2 and the bytes A, lead and trail, the lead at 1 would lose its trail, so it
    // becomes a blank.
    for (std::size_t i = 0; i < width && i < text.size(); ++i) {
        if (!platform::codepage::isLeadByte(static_cast<unsigned char>(text[i]))) continue;
        if (i + 1 >= width) {
            text[i] = ' ';
            return;
        }
        ++i;
    }
}

}  // namespace

bool isTextType(int type) {
    return type == 2;
}

bool isDecimalType(int type) {
    return type == 3;
}

// Masked types include the bit type 4 and the upper-case hex type 5.
bool isMaskedType(int type) {
    return !isTextType(type) && !isDecimalType(type);
}

bool isForbiddenValueChar(char c) {
    // These are the bytes that FieldSpan's parsing of a record line treats as separators.
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// Scans from the start, because a trail byte may have the same value as a lead byte. With a
// two-byte character at 0, position 1 is a trail byte and position 0 is not.
bool isTrailByteAt(std::string_view text, std::size_t pos) {
    for (std::size_t i = 0; i < text.size() && i <= pos; ++i) {
        if (platform::codepage::isLeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == pos) return true;
            ++i;
        }
    }
    return false;
}

std::string shownText(std::string_view stored, int type, bool barcode) {
    std::string text(stored);
    if (isTextType(type)) return text;
    // A blank in a digit field is shown as 0, or as E in a barcode field.
    std::replace(text.begin(), text.end(), ' ', barcode ? 'E' : '0');
    return text;
}

// Forbidden bytes become blanks. A short value is padded: a decimal value turns its blanks into 0
// and is padded with zeros on the left, so 1 2 at width 5 becomes 00102, while other values are
// padded with blanks on the right. A long value is cut to width at a character boundary, and a
// width of 0 or less gives an empty string.
std::string storedValue(std::string_view text, int type, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    std::string value(text);
    for (char& c : value)
        if (isForbiddenValueChar(c)) c = ' ';
    if (value.size() < w) {
        if (isDecimalType(type)) {
            std::replace(value.begin(), value.end(), ' ', '0');
            value.insert(0, w - value.size(), '0');
        } else {
            value.append(w - value.size(), ' ');
        }
        return value;
    }
    blankSplitLead(value, w);
    value.resize(w);
    return value;
}

std::string mergeMaskedDigits(std::string_view stored, std::string_view typed,
                              std::string_view mask, int type) {
    // Each typed digit takes the mask's bits from the typed digit and the remaining bits from the
    // stored digit. With mask C (1100), stored 5 (0101) and typed A (1010), the result is 1000 |
    // 0001, which is 9. Positions past the mask keep the stored digit, and non-hex characters read
    // as 0.
    if (!isMaskedType(type)) return std::string(typed);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(typed.size(), '0');
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const int m = i < mask.size() ? hexValue(mask[i]) : 0;
        const int o = i < stored.size() ? hexValue(stored[i]) : 0;
        const int n = hexValue(typed[i]);
        out[i] = kDigits[(n & m) | (o & ~m & 0xF)];
    }
    if (type == 5)
        std::transform(out.begin(), out.end(), out.begin(), [](char c) {
            return static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        });
    return out;
}

void fitDecimalToWidth(std::string& text, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // An empty value becomes 0 and then only the rightmost width digits are kept, so with width 3,
    // 12345 becomes 345 and 7 becomes 007.
    if (text.empty()) text = "0";
    if (text.size() < w)
        text.insert(0, w - text.size(), '0');
    else if (text.size() > w)
        text.erase(0, text.size() - w);
}

void fitTextToWidth(std::string& text, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // A short value is padded with blanks on the right. A long value keeps its rightmost bytes.
    if (text.size() < w) {
        text.append(w - text.size(), ' ');
        return;
    }
    const std::size_t cut = text.size() - w;
    // Keeping the rightmost bytes may start inside a double-byte character.
    const bool splits = cut > 0 && isTrailByteAt(text, cut);
    text.erase(0, cut);
    // The first byte left is a stray trail byte, so it is blanked.
    if (splits && !text.empty()) text[0] = ' ';
}

// Blanks become E and the value is padded with E up to width; it is never shortened.
void fillBarcode(std::string& text, int width) {
    std::replace(text.begin(), text.end(), ' ', 'E');
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() < w) text.append(w - text.size(), 'E');
}

}  // namespace pgmedit

void TrimTrailingBlanks(std::string& text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    // Find where the last whole character starts, so that a trail byte that
    // happens to equal a blank's code is never taken for one.
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const bool lead = platform::codepage::isLeadByte(static_cast<unsigned char>(text[i]));
        const std::size_t len = lead && i + 1 < text.size() ? 2 : 1;
        // A lone lead byte at the end counts as one byte that is not blank, so it is kept.
        if (len == 2 || !isBlank(text[i])) end = i + len;
        i += len;
    }
    text.resize(end);
}

// A string of only zeros becomes empty.
void StripLeadingZeros(std::string& text) {
    const auto first = text.find_first_not_of('0');
    text.erase(0, first == std::string::npos ? text.size() : first);
}
