#include "pgmcsv/CPgmcsvValueRepair.h"

#include "tl40ini/FIELD_INFO.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool allBlank(const std::string& v) {
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' '; });
}

// A number as a spreadsheet writes it in exponent form: 8E+066, 1.5e-3.
bool isExponentForm(const std::string& v) {
    const std::size_t e = v.find_first_of("eE");
    if (e == std::string::npos || e == 0 || e + 2 > v.size()) return false;
    if (v[e + 1] != '+' && v[e + 1] != '-') return false;
    for (std::size_t i = 0; i < e; ++i) {
        if (!isDigit(v[i]) && v[i] != '.') return false;
    }
    for (std::size_t i = e + 2; i < v.size(); ++i) {
        if (!isDigit(v[i])) return false;
    }
    return e + 2 < v.size();
}

PgmcsvFault padNumber(std::string& value, std::size_t width, bool (*allowed)(char)) {
    if (value.size() > width) return PgmcsvFault::TooLong;
    if (value.empty() || allBlank(value)) {
        value.assign(width, ' ');
        return PgmcsvFault::None;
    }
    const bool full = value.size() == width;
    for (const char c : value) {
        if (!allowed(c) && !(full && c == ' ')) return PgmcsvFault::Character;
    }
    value.insert(0, width - value.size(), '0');
    return PgmcsvFault::None;
}

}  // namespace

bool CPgmcsvValueRepair::HasSeparator(const std::string& value) {
    for (const char c : value) {
        if (c == '"' || c == ',' || c == '\r' || c == '\n') return true;
    }
    return false;
}

PgmcsvFault CPgmcsvValueRepair::RepairNumber(std::string& value, int width, int expected) {
    if (HasSeparator(value)) return PgmcsvFault::Separator;
    if (value.empty() || !std::all_of(value.begin(), value.end(), isDigit)) {
        return PgmcsvFault::Character;
    }
    if (width > 0 && value.size() > static_cast<std::size_t>(width)) return PgmcsvFault::TooLong;
    long number = 0;
    for (const char c : value) {
        number = number * 10 + (c - '0');
        if (number > 9999999) break;
    }
    if (number != expected) return PgmcsvFault::Number;
    if (width > 0) value.insert(0, static_cast<std::size_t>(width) - value.size(), '0');
    return PgmcsvFault::None;
}

PgmcsvFault CPgmcsvValueRepair::RepairValue(std::string& value, const PgmcsvField& field) {
    if (HasSeparator(value)) return PgmcsvFault::Separator;
    const auto width = static_cast<std::size_t>(std::max(field.width, 0));
    switch (field.type) {
        case kFieldText:
            if (value.size() > width) return PgmcsvFault::TooLong;
            value.append(width - value.size(), ' ');
            return PgmcsvFault::None;
        case kFieldDecimal:
            return padNumber(value, width, isDigit);
        default:
            break;
    }
    if (isExponentForm(value)) return PgmcsvFault::Exponent;
    const PgmcsvFault fault = padNumber(value, width, isHex);
    if (fault != PgmcsvFault::None) return fault;
    if (field.type == kFieldUpperHex) {
        for (char& c : value) c = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    } else if (field.type > kFieldUpperHex) {
        for (char& c : value) c = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return PgmcsvFault::None;
}
