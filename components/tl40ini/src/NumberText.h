#pragma once

// Numbers as the model INI writes them: decimal, blanks around them allowed.

#include <optional>
#include <string_view>
#include <vector>

namespace tl40ini {

// A whole decimal number with an optional sign, blanks around it ignored;
// nothing for any other text and for numbers outside the int range.
[[nodiscard]] std::optional<int> parseNumber(std::string_view text);

// The leading number like GetPrivateProfileInt: optional sign and the digits
// that follow, saturated to the int range; 0 when there are none.
[[nodiscard]] long long leadingNumber(std::string_view text);

// The elements of a comma-separated list that are numbers, in list order
// (elements that are not numbers are skipped).
[[nodiscard]] std::vector<int> parseNumberList(std::string_view text);

}  // namespace tl40ini
