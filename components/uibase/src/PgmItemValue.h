#pragma once

// Conversion between a program item's value and its field text.

#include "uibase/pgmitem_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace uibase::itemvalue {

// The value of a field text: a text item's text as stored; a number item's
// 32-bit number (4 bytes, native order); a bytes item's bytes. Nothing when
// the text does not hold a value of that type (garbage digits, a number
// beyond 32 bits).
[[nodiscard]] std::optional<std::string> decode(const tagPGMITEMFINDDATA& find,
                                                std::string_view field);

// A number item's value as a number (also for search); nothing as decode.
[[nodiscard]] std::optional<int32_t> decodeNumber(const tagPGMITEMFINDDATA& find,
                                                  std::string_view field);
// The same for the bulk read: false when there is no number.
bool decodeNumber(const tagPGMITEMFINDDATA& find, std::string_view field, int32_t& value);

// The new field text (exactly the field's width) for `data`, written in the
// style of the old text (padding, digit case). Nothing when the value does
// not fit the field or would put a comma, a double quote or a line break in
// it. A text ends at its first zero byte; numbers are 4 bytes.
[[nodiscard]] std::optional<std::string> encode(const tagPGMITEMFINDDATA& find,
                                                std::string_view old, const void* data, int size);

}  // namespace uibase::itemvalue
