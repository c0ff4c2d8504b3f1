#pragma once

// UTF-16 text to the system code page within a byte limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace regcore::lang {

// `text` in the system code page ("_" for what it cannot show), cut to at
// most `maxBytes` bytes without splitting a character: neither a surrogate
// pair nor a double-byte character of the code page is ever halved.
[[nodiscard]] std::string toCodePageBounded(std::u16string_view text, std::size_t maxBytes);

// An 8-bit path as UTF-16. File names on this system are UTF-8 bytes, so a
// path that is valid UTF-8 is taken as such; any other is read in the system
// code page.
[[nodiscard]] std::u16string pathToUtf16(const std::string& path);

}  // namespace regcore::lang
