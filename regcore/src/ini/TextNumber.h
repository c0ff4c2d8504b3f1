#pragma once

// Number conversions of the INI and list helpers.

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace regcore {

// Leading blanks, an optional sign and the leading decimal digits, like atoi;
// 0 when there are no digits. Out-of-range numbers are clamped instead of
// being undefined as they are for atoi.
[[nodiscard]] inline int atoiLike(const char* text) {
    if (text == nullptr) return 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace regcore
