#pragma once

// Path strings: the one separator and root policy of the whole runtime.
//
// The suite's text composes paths with "\\" and stored values may hold
// either separator, so both "/" and "\\" separate path elements wherever a
// path is split into elements (folder creation, trailing separators, joins,
// plain-name checks); paths are composed with "/" here, and stored relative
// values and folder paths to be created are turned into their native form
// (every "\\" a "/"). The root of a path is never created or removed: the
// server and share of a network path ("\\\\server\\share\\" or
// "//server/share/"), a drive with its separator ("C:\\"), or the "/" of an
// absolute path (rootLength).

#include "platform/platform_export.h"

#include <string>
#include <string_view>

namespace platform::paths {

inline constexpr char kSeparator = '/';

[[nodiscard]] inline bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Length of the root of `path`: for a path that begins with two equal
// separators, the server and share names with the separator after them (the
// whole path when it has no more); for "X:" the drive and one separator
// after it; for an absolute path its leading separator; 0 for a relative path.
[[nodiscard]] PLATFORM_API std::size_t rootLength(std::string_view path);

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
