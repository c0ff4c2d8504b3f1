#pragma once

// UTF-8 <-> UTF-16 conversion for the reader. Malformed input (invalid or
// overlong UTF-8 sequences, lone surrogates) becomes U+FFFD; nothing throws.

#include <string>
#include <string_view>

namespace xmltext {

[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

}  // namespace xmltext
