#pragma once

// Path string helpers. The suite's text composes paths with "\\"; on Linux
// we compose with "/" and accept both when splitting.

#include "platform/platform_export.h"

#include <string>
#include <string_view>

namespace platform::paths {

inline constexpr char kSeparator = '/';

[[nodiscard]] inline bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// `folder` + separator + `name`, with exactly one separator between them
// (an empty folder gives `name`).
[[nodiscard]] PLATFORM_API std::string join(std::string_view folder, std::string_view name);

// `path` ending in one separator.
[[nodiscard]] PLATFORM_API std::string withTrailingSeparator(std::string_view path);

// `path` without its trailing separators (a lone "/" stays).
[[nodiscard]] PLATFORM_API std::string withoutTrailingSeparators(std::string_view path);

// Every "\\" turned into "/" (stored paths written on Windows).
[[nodiscard]] PLATFORM_API std::string toNative(std::string_view path);

// True when `name` is a single plain path element: not empty, not "." or
// "..", and free of separators and NUL. Table names, store numbers and the
// like pass this check before they become part of a path.
[[nodiscard]] PLATFORM_API bool isPlainName(std::string_view name);

}  // namespace platform::paths
