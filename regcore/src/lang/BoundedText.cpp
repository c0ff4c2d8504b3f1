/*
 * Converts UTF-16 text to the system code page under a byte limit, and turns 8-bit paths into
 * UTF-16. toCodePageBounded first converts the whole text. Only when that is too long does it
 * bisect over character start positions, where a surrogate pair counts as one character,
 * converting each candidate prefix. pathToUtf16 tries UTF-8 through std::filesystem and falls back
 * to the code page.
 */
#include "lang/BoundedText.h"

#include "platform/codepage.h"

#include <filesystem>
#include <vector>

namespace regcore::lang {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; for example, 0xE3 matches 1110xxxx and gives 3.
        // A continuation byte, or 0xF8 and above, gives 0 and fails.
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        // 0xC0 and 0xC1 are rejected as two-byte leads.
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string toCodePageBounded(std::u16string_view text, std::size_t maxBytes) {
    std::string whole = platform::codepage::fromUtf16(text);
    if (whole.size() <= maxBytes) return whole;

    // Converting a prefix gives a prefix of the conversion, so the longest
    // prefix that fits is found by bisection over character starts.
    std::vector<std::size_t> starts;
    starts.reserve(text.size() + 1);
    // A low surrogate right after a high one is not a start, so no cut can split a pair.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(isLowSurrogate(text[i]) && i > 0 && isHighSurrogate(text[i - 1])))
            starts.push_back(i);
    // The full length is the last start, and its prefix is already known to be too long.
    starts.push_back(text.size());

    // The bisection keeps this invariant: the prefix up to starts[fits] fits and the one up to
    // starts[tooLong] does not. If no longer prefix fits, best stays empty.
    std::size_t fits = 0;                     // index into starts whose prefix fits
    std::size_t tooLong = starts.size() - 1;  // whose prefix does not
    std::string best;
    while (tooLong - fits > 1) {
        // For example, with 5 starts, fits 0 and tooLong 4, middle is 2; if that prefix fits,
        // middle 3 decides the final step.
        const std::size_t middle = fits + (tooLong - fits) / 2;
        std::string converted = platform::codepage::fromUtf16(text.substr(0, starts[middle]));
        if (converted.size() <= maxBytes) {
            fits = middle;
            best = std::move(converted);
        } else {
            tooLong = middle;
        }
    }
    return best;
}

std::u16string pathToUtf16(const std::string& path) {
    // Text that is not valid UTF-8, or a conversion that throws, goes to the code page instead.
    if (isValidUtf8(path)) {
        try {
            return std::filesystem::path(path).u16string();
        } catch (...) {
            // fall through to the code page
        }
    }
    return platform::codepage::toUtf16(path);
}

}  // namespace regcore::lang
