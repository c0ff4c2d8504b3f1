// Double-byte aware character stepping and trimming.

#include "regcore/aecrbs_base.h"

#include <cstring>

#include "CApiGuard.h"

namespace {

bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool isTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

bool isBlankOrControl(unsigned char c) {
    return c <= 0x20;
}

}  // namespace

int AecrbsGetCharc(const char* text) {
    return regcore::base::guarded(1, [&]() -> int {
        if (text == nullptr) return 1;
        // A lead byte is not NUL, so text[1] is still inside the string (at worst
        // its terminator, which is no trail byte).
        const auto lead = static_cast<unsigned char>(text[0]);
        if (!isLeadByte(lead)) return 1;
        return isTrailByte(static_cast<unsigned char>(text[1])) ? 2 : 1;
    });
}

int AecrbsStripString(char* out, const char* text) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        if (text == nullptr) {
            out[0] = '\0';
            return 1;
        }
        const char* begin = text;
        while (*begin != '\0' && isBlankOrControl(static_cast<unsigned char>(*begin))) ++begin;
        const char* end = begin + std::strlen(begin);
        while (end > begin && isBlankOrControl(static_cast<unsigned char>(end[-1]))) --end;
        const auto length = static_cast<std::size_t>(end - begin);
        // memmove: the caller may trim a buffer in place.
        std::memmove(out, begin, length);
        out[length] = '\0';
        return 1;
    });
}

int AecrbsStripFiller(char* out, const char* text, char filler) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        if (text == nullptr) {
            out[0] = '\0';
            return 1;
        }
        // Walk whole characters and remember where the last one that is not a
        // single-byte filler ends; a trail byte equal to the filler is kept.
        std::size_t keep = 0;
        std::size_t pos = 0;
        while (text[pos] != '\0') {
            const int width = AecrbsGetCharc(text + pos);
            const bool isFiller = width == 1 && text[pos] == filler;
            pos += static_cast<std::size_t>(width);
            if (!isFiller) keep = pos;
        }
        std::memmove(out, text, keep);
        out[keep] = '\0';
        return 1;
    });
}
