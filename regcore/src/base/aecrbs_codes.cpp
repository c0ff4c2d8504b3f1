// Codes ("" or three digits), "code : name" splitting and strict integers.

#include "regcore/aecrbs_base.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CApiGuard.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int AecrbsCheckCode(const char* text) {
    return regcore::base::guarded(0, [&]() -> int {
        if (text == nullptr || text[0] == '\0') return 1;
        return isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]) && text[3] == '\0' ? 1 : 0;
    });
}

int AecrbsDevideCode(char* code, char* name, const char* text) {
    // The outputs hold the text's length + 1 and each trimmed part is no
    // longer than the text, so the copies fit. The text is copied first
    // because the caller may pass its buffer as one of the outputs.
    return regcore::base::guarded(1, [&] {
        const std::string whole(text != nullptr ? text : "");
        if (code != nullptr) code[0] = '\0';
        if (name != nullptr) name[0] = '\0';
        // Only a single-byte ':' splits; stepping over double-byte characters
        // whole keeps their second byte out of the search.
        std::size_t split = std::string::npos;
        for (std::size_t pos = 0; pos < whole.size();
             pos += static_cast<std::size_t>(AecrbsGetCharc(whole.c_str() + pos))) {
            if (whole[pos] == ':') {
                split = pos;
                break;
            }
        }
        const std::string before = split == std::string::npos ? whole : whole.substr(0, split);
        const std::string after = split == std::string::npos ? whole : whole.substr(split + 1);
        if (code != nullptr) AecrbsStripString(code, before.c_str());
        if (name != nullptr) AecrbsStripString(name, after.c_str());
        return 1;
    });
}

int AecrbsStringToInteger(int* out, const char* text) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        *out = 0;
        if (text == nullptr || text[0] == '\0') return 1;
        const char* p = text;
        bool negative = false;
        if (*p == '+' || *p == '-') {
            negative = *p == '-';
            ++p;
        }
        while (*p == '0') ++p;
        const std::size_t digits = std::strlen(p);
        for (std::size_t i = 0; i < digits; ++i) {
            if (!isDigit(p[i])) return 0;
        }
        if (digits > 10) return 0;
        // Ten digits compare as text against the limit of the sign.
        if (digits == 10 && std::strcmp(p, negative ? "2147483648" : "2147483647") > 0) return 0;
        long long value = 0;
        for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (p[i] - '0');
        *out = static_cast<int>(negative ? -value : value);
        return 1;
    });
}

int AecrbsIntegerToString(char* out, int value) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        // At most 11 characters and the terminator ("-2147483648").
        std::snprintf(out, 12, "%d", value);
        return 1;
    });
}

int AecrbsFigureToInteger(int* out, const char* text, int offset, int length) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        *out = 0;
        if (text == nullptr || text[0] == '\0') return 1;
        if (offset < 0 || length < 0) return 0;
        const std::size_t size = std::strlen(text);
        const std::size_t end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(length);
        if (size < end) return 0;
        // Leading zeros make a figure of any length valid, so it is copied whole
        // rather than into a small buffer.
        const std::string figure(text + offset, static_cast<std::size_t>(length));
        return AecrbsStringToInteger(out, figure.c_str());
    });
}
