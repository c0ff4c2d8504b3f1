#pragma once

// Conversion between the system code page (8-bit text, as every string of the
// suite is kept) and Unicode.
//
// The system code page is an installation setting: the value "ACP" of the
// machine-hive key "SYSTEM\CurrentControlSet\Control\Nls\CodePage" (as on
// Windows), 1252 when missing. 1252, 1256 (Arabic) and 932 (double-byte
// Japanese) are supported, and any other code page iconv knows as CPnnn.
// Characters the target cannot represent become '_'; bytes that are not valid
// in the source become U+FFFD.

#include "platform/platform_export.h"

#include <string>
#include <string_view>

namespace platform::codepage {

// The system code page number (read once per process).
[[nodiscard]] PLATFORM_API unsigned systemCodePage();

// Override the system code page for this process (tests, the sample tool).
PLATFORM_API void setSystemCodePage(unsigned codePage);

// System code page -> UTF-8 / UTF-16.
[[nodiscard]] PLATFORM_API std::string toUtf8(std::string_view text);
[[nodiscard]] PLATFORM_API std::u16string toUtf16(std::string_view text);

// UTF-8 / UTF-16 -> system code page.
[[nodiscard]] PLATFORM_API std::string fromUtf8(std::string_view text);
[[nodiscard]] PLATFORM_API std::string fromUtf16(std::u16string_view text);

// True when `byte` begins a two-byte character in the code page: 0x81-0x9F
// and 0xE0-0xFC in 932 (Shift_JIS), 0x81-0xFE in 936, 949 and 950; never in
// a single-byte code page.
[[nodiscard]] PLATFORM_API bool isLeadByte(unsigned char byte, unsigned codePage);

// The same with an explicit code page.
[[nodiscard]] PLATFORM_API std::string toUtf8(std::string_view text, unsigned codePage);
[[nodiscard]] PLATFORM_API std::string fromUtf8(std::string_view text, unsigned codePage);

// isLeadByte in the system code page.
[[nodiscard]] PLATFORM_API bool isLeadByte(unsigned char byte);

}  // namespace platform::codepage
