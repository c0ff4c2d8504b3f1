#pragma once

// Cutting 8-bit text of the system code page without halving a character.

#include <cstddef>
#include <string_view>

namespace tl40ini {

// The longest start of `text` of at most `maxBytes` bytes that ends on a
// character boundary of `codePage` (double-byte code pages: a lead byte and
// its trail byte stay together; UTF-8: a whole sequence).
[[nodiscard]] std::string_view cutOnCharBoundary(std::string_view text, std::size_t maxBytes,
                                                 unsigned codePage);

// The same in the system code page.
[[nodiscard]] std::string_view cutOnCharBoundary(std::string_view text, std::size_t maxBytes);

// Copies the cut text into `out` (room for `size` bytes) with a terminator.
void copyCut(std::string_view text, char* out, std::size_t size);

}  // namespace tl40ini
