/*
 * Copies text into a fixed buffer, cutting it at any embedded NUL. Overflow::Empty turns an
 * overflow or a NUL into an empty result; otherwise the copy is cut to whole characters of the
 * given code page.
 */
#include "platform/text.h"

#include "platform/codepage.h"

#include <cstring>

namespace platform::text {

bool copyBounded(char* out, std::size_t capacity, std::string_view text, Overflow rule) {
    return copyBounded(out, capacity, text, rule, codepage::systemCodePage());
}

bool copyBounded(char* out, std::size_t capacity, std::string_view text, Overflow rule,
                 unsigned codePage) {
    if (out == nullptr || capacity == 0) return false;
    const std::size_t nul = text.find('\0');
    const bool hasNul = nul != std::string_view::npos;
    if (hasNul) text = text.substr(0, nul);
    if (text.size() < capacity && !(hasNul && rule == Overflow::Empty)) {
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
        return true;
    }
    if (rule == Overflow::Empty) {
        out[0] = '\0';
        return false;
    }
    // Character boundaries are only known walking from the start.
    const std::size_t limit = capacity - 1;
    std::size_t keep = 0;
    while (keep < text.size()) {
        const bool pair = keep + 1 < text.size() &&
                          codepage::isLeadByte(static_cast<unsigned char>(text[keep]), codePage);
        const std::size_t width = pair ? 2 : 1;
        if (keep + width > limit) break;
        keep += width;
    }
    std::memcpy(out, text.data(), keep);
    out[keep] = '\0';
    return false;
}

}  // namespace platform::text
