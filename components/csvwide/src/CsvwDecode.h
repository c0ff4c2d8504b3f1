#pragma once

// Character-set detection and decoding of a whole CSV file into UTF-8 (the
// rule is stated in csvwide.h). Comma, quote, CR and LF keep their byte
// values in UTF-8, so the runtime's byte parser splits the result.

#include <string>
#include <string_view>

namespace csvwide {

enum class Charset { Utf8 = 1, Utf16Le = 2, Utf16Be = 3, CodePage = 4 };

[[nodiscard]] Charset detectCharset(std::string_view bytes);

// The file's text as UTF-8, marks dropped (the bytes themselves, moved, when
// they need no change).
[[nodiscard]] std::string decodeToUtf8(std::string&& bytes, Charset charset);

// Whether every byte is below 0x80. Such text is the same in every character
// set the reader knows (none begins with a byte-order mark): detectCharset
// answers CodePage and decodeToUtf8 keeps the bytes.
[[nodiscard]] bool isAscii(std::string_view bytes);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
[[nodiscard]] bool isValidUtf8(std::string_view bytes);

// UTF-16 code units of well-formed-or-not UTF-8 `text` as writeUtf16 writes
// them.
[[nodiscard]] std::size_t utf16Length(std::string_view text);
// Writes `text` as UTF-16 (native byte order) to `out`, which has room for
// utf16Length(text) units; bad sequences become U+FFFD.
void writeUtf16(std::string_view text, char16_t* out);

}  // namespace csvwide
