/*
 * Cuts byte strings at a byte limit without splitting a multibyte character, judging each
 * character's length from its lead byte alone for the code page in effect.
 */
#include "CharBoundary.h"

#include "platform/codepage.h"

#include <cstring>

namespace tl40ini {

namespace {

// Bytes of the character that starts with `lead`.
std::size_t charLength(unsigned char lead, unsigned codePage) {
    // Code pages not listed count as single-byte, so the cut becomes a plain byte cut.
    switch (codePage) {
        case 932:  // lead bytes 0x81-0x9F and 0xE0-0xFC
            return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        case 936:
        case 949:
        case 950:
            return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
        case 65001:
            return (lead & 0xE0) == 0xC0   ? 2
                   : (lead & 0xF0) == 0xE0 ? 3
                   : (lead & 0xF8) == 0xF0 ? 4
                                           : 1;
        default:
            return 1;
    }
}

}  // namespace

std::string_view cutOnCharBoundary(std::string_view text, std::size_t maxBytes, unsigned codePage) {
    // Text that already fits is returned whole, without a scan.
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < maxBytes) {
        const std::size_t length = charLength(static_cast<unsigned char>(text[end]), codePage);
        // A character that would cross the limit is dropped whole: with maxBytes 3 and two 2-byte
        // characters, end stops at 2.
        if (end + length > maxBytes) break;
        end += length;
    }
    return text.substr(0, end);
}

std::string_view cutOnCharBoundary(std::string_view text, std::size_t maxBytes) {
    return cutOnCharBoundary(text, maxBytes, platform::codepage::systemCodePage());
}

void copyCut(std::string_view text, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    // One byte of `size` is kept back for the terminator.
    const std::string_view cut = cutOnCharBoundary(text, size - 1);
    std::memcpy(out, cut.data(), cut.size());
    out[cut.size()] = '\0';
}

}  // namespace tl40ini
