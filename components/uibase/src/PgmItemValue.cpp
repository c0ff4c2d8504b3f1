/*
 * Converts between a program item's field text and its value, chosen by find.ValueType: text, a
 * 32-bit decimal or hexadecimal number, or bytes as pairs of hex digits. The bool decodeNumber
 * tries digit-only fast paths and falls back to the optional overload, which uses parseDecimal or
 * parseHex. decode wraps these for all four types. encode writes a value back at exactly
 * find.Width characters, copying the old text's alignment for decimals and its letter case for hex
 * and bytes.
 */
#include "PgmItemValue.h"

#include <cstring>

namespace uibase::itemvalue {

namespace {

constexpr int kUpperHexField = 5;
constexpr int kBitField = 4;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only spaces are trimmed; a tab stays and makes the parsers reject the field.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Nine digits can't exceed 999999999, so the fast path needs no overflow check. Anything else
// takes the trimmed, signed path, where an all-blank field reads as 0 and a lone sign fails.
std::optional<int32_t> parseDecimal(std::string_view field) {
    // Plain digits, the usual field, without the general path's checks.
    if (!field.empty() && field.size() <= 9) {
        int32_t value = 0;
        std::size_t i = 0;
        for (; i < field.size(); ++i) {
            const unsigned d = static_cast<unsigned char>(field[i]) - '0';
            if (d > 9) break;
            value = value * 10 + static_cast<int32_t>(d);
        }
        if (i == field.size()) return value;
    }
    std::string_view s = trimBlanks(field);
    if (s.empty()) return 0;
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
        if (s.empty()) return std::nullopt;
    }
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Only a negative sign can keep the magnitude 2147483648 in range: "-2147483648" is
        // accepted, "2147483648" is not.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int32_t>(value);
}

// A blank field gives 0. Leading zeros don't count toward the limit, so "000000001" passes while
// nine significant digits fail; "FFFFFFFF" gives -1.
std::optional<int32_t> parseHex(std::string_view field) {
    std::string_view s = trimBlanks(field);
    uint64_t value = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(d);
        if (value > 0xffffffffULL) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The first hex letter in the old text decides the case; with none, as in "0012", the field type
// decides.
bool lowerCaseDigits(const tagPGMITEMFINDDATA& find, std::string_view old) {
    for (char c : old) {
        if (c >= 'a' && c <= 'f') return true;
        if (c >= 'A' && c <= 'F') return false;
    }
    return find.FieldType == kBitField || find.FieldType > kUpperHexField;
}

// Returns empty when the digits, sign included, exceed the width, which encode treats as failure.
// Old "  12" keeps right alignment and "12  " left; with no blank at either end, as "0012", value
// -5 at width 4 gives "-005".
std::string formatDecimal(int32_t value, std::string_view old, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() > width) return {};
    const std::size_t pad = width - digits.size();
    std::size_t lead = old.find_first_not_of(' ');
    std::size_t trail = old.size() - 1 - old.find_last_not_of(' ');
    if (lead == std::string_view::npos) return std::string(pad, ' ') + digits;  // blank field
    if (trail > 0 && lead == 0) return digits + std::string(pad, ' ');          // left-aligned
    if (lead > 0) return std::string(pad, ' ') + digits;                        // right-aligned
    // Zero-padded: the zeros go after the sign.
    std::string out(width, '0');
    const std::size_t sign = value < 0 ? 1 : 0;
    if (sign == 1) out[0] = '-';
    out.replace(width - (digits.size() - sign), digits.size() - sign, digits, sign);
    return out;
}

// Two characters per byte, high nibble first: 0xAB gives "AB" or "ab".
std::string hexDigits(const unsigned char* bytes, std::size_t count, bool lower) {
    const char* table = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(table[bytes[i] >> 4]);
        out.push_back(table[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace

bool decodeNumber(const tagPGMITEMFINDDATA& find, std::string_view field, int32_t& value) {
    // The usual fields straight away: up to eight decimal digits (eight at
    // once, zeros in front), or up to eight hexadecimal digits.
    if (find.ValueType == kItemDecimal && !field.empty() && field.size() <= 8) {
        // The eight characters as they lie in memory, zeros in front: the
        // digits shifted in from the top (no round trip through memory).
        std::uint64_t v = 0x3030303030303030ULL;
        if (field.size() == 8) {
            std::memcpy(&v, field.data(), sizeof v);
        } else {
            // Each character enters at the top byte, so the last character ends highest, the
            // layout the memcpy branch gives on a little-endian machine.
            for (char c : field)
                v = (v >> 8) | (std::uint64_t{static_cast<unsigned char>(c)} << 56);
        }
        // The combined value is used only when this test accepts all eight bytes as digits; a
        // sign, blank or letter fails it and control reaches the general parser below.
        if ((((v & 0xF0F0F0F0F0F0F0F0ULL) |
              (((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
             0x3333333333333333ULL)) {
            v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
            v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
            value = static_cast<int32_t>(((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
            return true;
        }
    } else if (find.ValueType == kItemHex && !field.empty() && field.size() <= 8) {
        uint32_t n = 0;
        std::size_t i = 0;
        for (; i < field.size(); ++i) {
            const int d = hexDigit(field[i]);
            // A non-hex character such as a blank ends the fast path; parseHex then trims it, so "
            // 1F" still reads as 31.
            if (d < 0) break;
            n = (n << 4) | static_cast<uint32_t>(d);
        }
        if (i == field.size()) {
            value = static_cast<int32_t>(n);
            return true;
        }
    }
    // Fallback for whatever the fast paths reject; `value` is written only on success.
    auto number = decodeNumber(find, field);
    if (number) value = *number;
    return number.has_value();
}

std::optional<int32_t> decodeNumber(const tagPGMITEMFINDDATA& find, std::string_view field) {
    if (find.ValueType == kItemDecimal) return parseDecimal(field);
    if (find.ValueType == kItemHex) return parseHex(field);
    return std::nullopt;
}

std::optional<std::string> decode(const tagPGMITEMFINDDATA& find, std::string_view field) {
    switch (find.ValueType) {
        case kItemText:
            return std::string(field);
        case kItemDecimal:
        case kItemHex: {
            auto value = decodeNumber(find, field);
            if (!value) return std::nullopt;
            // Four bytes in native order, the layout encode reads back with memcpy.
            std::string out(sizeof(int32_t), '\0');
            std::memcpy(out.data(), &*value, sizeof(int32_t));
            return out;
        }
        case kItemBytes: {
            // Either case is accepted: "0aFF" gives bytes 0x0A and 0xFF; an odd length or a
            // non-hex digit gives nothing.
            if (field.size() % 2 != 0) return std::nullopt;
            std::string out(field.size() / 2, '\0');
            for (std::size_t i = 0; i < out.size(); ++i) {
                int hi = hexDigit(field[2 * i]);
                int lo = hexDigit(field[2 * i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out[i] = static_cast<char>((hi << 4) | lo);
            }
            return out;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> encode(const tagPGMITEMFINDDATA& find, std::string_view old,
                                  const void* data, int size) {
    if (data == nullptr || size < 0 || find.Width < 1) return std::nullopt;
    const std::size_t width = static_cast<std::size_t>(find.Width);
    const auto* bytes = static_cast<const unsigned char*>(data);
    switch (find.ValueType) {
        case kItemText: {
            // The text ends at its first zero byte or after `size` bytes and is padded with
            // spaces, so "AB" at width 5 gives "AB   ".
            const void* nul = std::memchr(bytes, '\0', static_cast<std::size_t>(size));
            std::size_t length =
                nul != nullptr
                    ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes)
                    : static_cast<std::size_t>(size);
            if (length > width) return std::nullopt;
            std::string text(reinterpret_cast<const char*>(bytes), length);
            if (text.find_first_of(",\"\r\n") != std::string::npos) return std::nullopt;
            text.append(width - length, ' ');
            return text;
        }
        case kItemDecimal: {
            if (size != static_cast<int>(sizeof(int32_t))) return std::nullopt;
            int32_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            std::string text = formatDecimal(value, old, width);
            if (text.empty()) return std::nullopt;
            return text;
        }
        case kItemHex: {
            if (size != static_cast<int>(sizeof(int32_t))) return std::nullopt;
            uint32_t value = 0;
            std::memcpy(&value, bytes, sizeof value);
            // Bytes go most significant first so the digits read in numeric order. Leading zeros
            // are dropped, then zeros pad again: 0x1A at width 4 gives "001A", and 0 gives "0000".
            unsigned char big[4] = {
                static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
            std::string digits = hexDigits(big, 4, lowerCaseDigits(find, old));
            std::size_t significant = digits.find_first_not_of('0');
            digits = significant == std::string::npos ? "0" : digits.substr(significant);
            if (digits.size() > width) return std::nullopt;
            return std::string(width - digits.size(), '0') + digits;
        }
        case kItemBytes: {
            // Each byte takes two digits and '0' fills the right: one byte 0xAB at width 6 gives
            // "AB0000".
            if (width % 2 != 0 || static_cast<std::size_t>(size) * 2 > width) return std::nullopt;
            std::string digits =
                hexDigits(bytes, static_cast<std::size_t>(size), lowerCaseDigits(find, old));
            digits.append(width - digits.size(), '0');
            return digits;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace uibase::itemvalue
