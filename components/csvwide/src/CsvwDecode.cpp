/*
 * Detects a file's character set, turns its bytes into UTF-8, and then sizes and writes that UTF-8
 * as UTF-16. detectCharset looks for a byte-order mark first, then checks whether the non-ASCII
 * bytes form valid UTF-8. decodeToUtf8 drops the mark or converts UTF-16 and code-page text, and
 * keeps ASCII bytes as they are. utf16Length gives the unit count that writeUtf16 then fills. Both
 * walk the text with sequenceLength, so an invalid byte counts as one unit and is written as
 * U+FFFD. isAscii gives several of these steps a fast path for plain text.
 */
#include "CsvwDecode.h"

#include "platform/codepage.h"
#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace csvwide {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    auto cont = [&](std::size_t k) {
        // The bounds check makes a sequence cut short at the end of the text count as malformed.
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    // 0xC0 and 0xC1 fall outside this range: they could only start overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // E0 needs a second byte of at least A0, and ED one below A0; this excludes overlong forms
        // and the surrogates U+D800 to U+DFFF.
        if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
        if (b0 == 0xED && b1 >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // F0 needs a second byte of at least 90 and F4 one below 90, which keeps code points
        // between U+10000 and U+10FFFF.
        if (b0 == 0xF0 && b1 < 0x90) return 0;
        if (b0 == 0xF4 && b1 >= 0x90) return 0;
        return 4;
    }
    // Stray continuation bytes and lead bytes F5 to FF are malformed.
    return 0;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    std::size_t i = 0;
    // Bytes are taken in pairs: little endian 41 00 gives U+0041, big endian 00 41 gives the same.
    for (; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    // An odd last byte becomes one U+FFFD.
    if (i < bytes.size()) units.push_back(u'\xFFFD');
    return platform::unicode::utf16ToUtf8(units);
}

}  // namespace

bool isAscii(std::string_view bytes) {
    // Eight bytes at a time, a block of 4 KiB between looks at the high bits:
    // a large file of plain ASCII is walked at memory speed, and a file that
    // is not is usually told early.
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::size_t kBlock = 4096;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left >= 8) {
        // Up to 512 words (4 KiB) are OR-ed together before a single test of their high bits.
        // Fewer than 8 bytes left over are checked one at a time below; 10 bytes give one word,
        // then 2 single bytes.
        const std::size_t words = std::min(left, kBlock) / 8;
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + 8 * i, 8);
            any |= w;
        }
        if ((any & kHigh) != 0) return false;
        p += 8 * words;
        left -= 8 * words;
    }
    for (; left > 0; --left, ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

Charset detectCharset(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Charset::Utf8;
    if (bytes.starts_with("\xFF\xFE")) return Charset::Utf16Le;
    if (bytes.starts_with("\xFE\xFF")) return Charset::Utf16Be;
    // Plain ASCII goes to CodePage, which reads the same; the cheap ASCII test runs before the
    // full validation.
    if (!isAscii(bytes) && isValidUtf8(bytes)) return Charset::Utf8;
    return Charset::CodePage;
}

std::string decodeToUtf8(std::string&& bytes, Charset charset) {
    const std::string_view view(bytes);
    switch (charset) {
        case Charset::Utf8:
            // Text detected as UTF-8 without a mark is returned as it is.
            if (view.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
            return std::move(bytes);
        case Charset::Utf16Le:
            // substr(2) drops the two-byte mark that detectCharset found.
            return decodeUtf16(view.substr(2), false);
        case Charset::Utf16Be:
            return decodeUtf16(view.substr(2), true);
        case Charset::CodePage:
            break;
    }
    // ASCII code-page bytes are already UTF-8 and are returned without conversion.
    if (isAscii(view)) return std::move(bytes);
    return platform::codepage::toUtf8(view);
}

std::size_t utf16Length(std::string_view text) {
    if (isAscii(text)) return text.size();
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        // A four-byte sequence needs a surrogate pair (2 units). A malformed byte counts 1 and
        // moves on by 1, exactly as writeUtf16 writes it.
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

void writeUtf16(std::string_view text, char16_t* out) {
    if (isAscii(text)) {
        // Each ASCII byte widens directly to one unit.
        for (const char c : text) *out++ = static_cast<char16_t>(c);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        const auto b = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]));
        };
        // cp starts as U+FFFD, so a malformed byte (n == 0) writes the replacement character.
        std::uint32_t cp = 0xFFFD;
        if (n == 1) cp = b(0);
        if (n == 2) cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        if (n == 3) cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (n == 4) {
            cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                 (b(3) & 0x3F);
            // U+1F600 gives 0xF600 after the subtraction, then 0xD800 + 0x3D = 0xD83D and 0xDC00 +
            // 0x200 = 0xDE00.
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
        i += n == 0 ? 1 : n;
    }
}

}  // namespace csvwide
