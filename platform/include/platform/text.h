#pragma once

// The one bounded copy of text into a caller's fixed buffer.
//
// Rule: the text (which ends at its first NUL) is copied with its terminator when it
// fits `capacity` bytes. When it does not fit, the caller's chosen overflow
// rule applies:
//  - Truncate: as many whole characters as fit with the terminator are kept.
//    The cut falls on a character boundary of the system code page, so a
//    double-byte character (code page 932 and the like) is never halved and
//    no lone lead byte is left at the end.
//  - Empty: the output is left empty (a path or a name that does not fit must
//    not become another, shorter one). A text with a NUL inside counts as not
//    fitting under this rule.
// A null output or a capacity of 0 writes nothing.

#include "platform/platform_export.h"

#include <cstddef>
#include <string_view>

namespace platform::text {

enum class Overflow { Truncate, Empty };

// True when the whole text was copied; false when it was cut or refused, or
// when nothing could be written.
PLATFORM_API bool copyBounded(char* out, std::size_t capacity, std::string_view text,
                              Overflow rule);

// The same with an explicit code page for the character boundaries.
PLATFORM_API bool copyBounded(char* out, std::size_t capacity, std::string_view text, Overflow rule,
                              unsigned codePage);

}  // namespace platform::text
