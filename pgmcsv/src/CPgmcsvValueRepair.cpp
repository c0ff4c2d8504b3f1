/*
 * Checks single CSV values and turns them into fixed-width fields. The Append functions add the
 * repaired value to a string; the Repair functions replace the value in place. Each returns a
 * PgmcsvFault that says why a value was refused, and a refused value leaves the output untouched.
 * Text is padded with blanks on the right and numbers with zeros on the left, and hex letters have
 * their case adjusted by field type.
 */
#include "pgmcsv/CPgmcsvValueRepair.h"

#include "tl40ini/FIELD_INFO.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool allBlank(std::string_view v) {
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' '; });
}

// A number as a spreadsheet writes it in exponent form: 8E+066, 1.5e-3.
bool isExponentForm(std::string_view v) {
    const std::size_t e = v.find_first_of("eE");
    // The part before the E needs at least one character and a sign must follow the E. The final
    // return also requires at least one exponent digit, so "1E+" is refused.
    if (e == std::string_view::npos || e == 0 || e + 2 > v.size()) return false;
    if (v[e + 1] != '+' && v[e + 1] != '-') return false;
    for (std::size_t i = 0; i < e; ++i) {
        if (!isDigit(v[i]) && v[i] != '.') return false;
    }
    for (std::size_t i = e + 2; i < v.size(); ++i) {
        if (!isDigit(v[i])) return false;
    }
    return e + 2 < v.size();
}

enum class LetterCase { Keep, Upper, Lower };

// Zero-padded on the left; blank stays blank (width blanks).
template <bool (*allowed)(char)>
PgmcsvFault writeNumber(std::string_view value, std::size_t width, LetterCase letters, char* out) {
    // Checks run in this order: too long, then all blank, then bad character. For example, with
    // width 4, "12" gives "0012", two blanks give four blanks, and "1 2 " (full width) passes the
    // character check and is copied as it stands.
    if (value.size() > width) return PgmcsvFault::TooLong;
    if (allBlank(value)) {
        std::memset(out, ' ', width);
        return PgmcsvFault::None;
    }
    const bool full = value.size() == width;
    for (const char c : value) {
        if (!allowed(c) && !(full && c == ' ')) return PgmcsvFault::Character;
    }
    const std::size_t pad = width - value.size();
    std::memset(out, '0', pad);
    char* const begin = out + pad;
    switch (letters) {
        case LetterCase::Keep:
            std::memcpy(begin, value.data(), value.size());
            break;
        case LetterCase::Upper:
            std::transform(value.begin(), value.end(), begin, [](char c) {
                return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
            });
            break;
        case LetterCase::Lower:
            std::transform(value.begin(), value.end(), begin, [](char c) {
                return (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
            });
            break;
    }
    return PgmcsvFault::None;
}

}  // namespace

bool CPgmcsvValueRepair::HasSeparator(std::string_view value) {
    // A 256-entry table built once at compile time. It is indexed by the byte read as unsigned, so
    // bytes above 127 are valid indices.
    static constexpr auto kSeparator = [] {
        std::array<bool, 256> table{};
        table['"'] = table[','] = table['\r'] = table['\n'] = true;
        return table;
    }();
    bool found = false;
    for (const char c : value) found |= kSeparator[static_cast<unsigned char>(c)];
    return found;
}

PgmcsvFault CPgmcsvValueRepair::AppendNumber(std::string_view value, int width, int expected,
                                             std::string* out) {
    if (HasSeparator(value)) return PgmcsvFault::Separator;
    return AppendCheckedNumber(value, width, expected, out);
}

PgmcsvFault CPgmcsvValueRepair::AppendCheckedNumber(std::string_view value, int width, int expected,
                                                    std::string* out) {
    // Only digits count, so a sign, a blank or an empty value is refused. A width of 0 or less
    // skips both the length check and the zero padding.
    if (value.empty() || !std::all_of(value.begin(), value.end(), isDigit)) {
        return PgmcsvFault::Character;
    }
    if (width > 0 && value.size() > static_cast<std::size_t>(width)) return PgmcsvFault::TooLong;
    long number = 0;
    for (const char c : value) {
        number = number * 10 + (c - '0');
        // Stopping past 9999999 keeps number from overflowing on long digit strings, and the
        // result then differs from any expected value up to that bound. For example, width 6,
        // value "020" and expected 20 append "000020".
        if (number > 9999999) break;
    }
    if (number != expected) return PgmcsvFault::Number;
    if (width > 0) out->append(static_cast<std::size_t>(width) - value.size(), '0');
    out->append(value);
    return PgmcsvFault::None;
}

PgmcsvFault CPgmcsvValueRepair::AppendValue(std::string_view value, const PgmcsvField& field,
                                            std::string* out) {
    if (HasSeparator(value)) return PgmcsvFault::Separator;
    return AppendCheckedValue(value, field, out);
}

std::size_t CPgmcsvValueRepair::RepairedWidth(const PgmcsvField& field) {
    // A negative width counts as 0.
    return static_cast<std::size_t>(std::max(field.width, 0));
}

PgmcsvFault CPgmcsvValueRepair::AppendCheckedValue(std::string_view value, const PgmcsvField& field,
                                                   std::string* out) {
    const std::size_t at = out->size();
    // The field's full width is reserved and written in place. On a fault the string is cut back
    // to at, so out is unchanged.
    out->resize(at + RepairedWidth(field));
    const PgmcsvFault fault = WriteCheckedValue(value, field, out->data() + at);
    if (fault != PgmcsvFault::None) out->resize(at);
    return fault;
}

PgmcsvFault CPgmcsvValueRepair::WriteCheckedValue(std::string_view value, const PgmcsvField& field,
                                                  char* out) {
    const std::size_t width = RepairedWidth(field);
    switch (field.type) {
        case kFieldText:
            if (value.size() > width) return PgmcsvFault::TooLong;
            // Text is left-aligned: "AB" in width 4 becomes "AB  ".
            if (!value.empty()) std::memcpy(out, value.data(), value.size());
            std::memset(out + value.size(), ' ', width - value.size());
            return PgmcsvFault::None;
        case kFieldDecimal:
            return writeNumber<isDigit>(value, width, LetterCase::Keep, out);
        default:
            break;
    }
    // Every type other than text and decimal is hex. Exponent notation is refused first because
    // its letter and digits could otherwise pass as hex.
    if (isExponentForm(value)) return PgmcsvFault::Exponent;
    // kFieldUpperHex forces upper case, any higher type forces lower case, and lower types keep
    // the letters as given.
    const LetterCase letters = field.type == kFieldUpperHex  ? LetterCase::Upper
                               : field.type > kFieldUpperHex ? LetterCase::Lower
                                                             : LetterCase::Keep;
    return writeNumber<isHex>(value, width, letters, out);
}

PgmcsvFault CPgmcsvValueRepair::RepairValue(std::string& value, const PgmcsvField& field) {
    std::string repaired;
    const PgmcsvFault fault = AppendValue(value, field, &repaired);
    // value is replaced only on success; on a fault it keeps its original text.
    if (fault == PgmcsvFault::None) value = std::move(repaired);
    return fault;
}

PgmcsvFault CPgmcsvValueRepair::RepairNumber(std::string& value, int width, int expected) {
    std::string repaired;
    const PgmcsvFault fault = AppendNumber(value, width, expected, &repaired);
    if (fault == PgmcsvFault::None) value = std::move(repaired);
    return fault;
}
