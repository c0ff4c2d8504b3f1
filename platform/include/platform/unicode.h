#pragma once

// UTF-8 <-> UTF-16 conversion. Malformed input (invalid or
// overlong UTF-8 sequences, lone surrogates) becomes U+FFFD; nothing throws.

#include "platform/platform_export.h"

#include <string>
#include <string_view>

namespace platform::unicode {

[[nodiscard]] PLATFORM_API std::u16string utf8ToUtf16(std::string_view text);
[[nodiscard]] PLATFORM_API std::string utf16ToUtf8(std::u16string_view text);

}  // namespace platform::unicode
