/*
 * Parses decimal INI values in two ways. parseNumber demands that the whole text be one in-range
 * number, while leadingNumber reads the leading digits and saturates. parseNumberList builds on
 * parseNumber.
 */
#include "NumberText.h"

#include <climits>

namespace tl40ini {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> parseNumber(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping just past INT_MAX keeps the value within long long and still admits INT_MIN,
        // whose magnitude is INT_MAX + 1.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

long long leadingNumber(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Once past INT_MAX, further digits are ignored, so long digit runs cannot overflow:
        // "-99999999999" gives -INT_MAX.
        if (value <= INT_MAX) value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    return negative ? -value : value;
}

std::vector<int> parseNumberList(std::string_view text) {
    std::vector<int> numbers;
    while (true) {
        const std::size_t comma = text.find(',');
        // Blank or non-numeric elements are dropped: "1, x,,3" gives 1 and 3.
        if (auto n = parseNumber(text.substr(0, comma))) numbers.push_back(*n);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return numbers;
}

}  // namespace tl40ini
