#pragma once

// Process-wide cache of parsed INI files, keyed by path.
//
// The model INI is read for nearly every question the program-definition
// code answers, so a parse is kept and reused while the path leads to the
// same, unchanged file. Every lookup takes one stat of the path and compares
// the file's identity (device, inode), size and change times (nanoseconds)
// with those of the parse, so renamed or replaced folders above the file are
// seen at once. A file changed shortly before its parse is watched with
// inotify for rewrites in place that leave its stamps unchanged (within one
// tick of the file system's clock); see inicache.cpp.

#include "inidocument.h"

#include <memory>
#include <string>

namespace platform::profile::detail {

// The parsed file (an empty index when it is missing or unreadable).
[[nodiscard]] std::shared_ptr<const IniIndex> cachedIndex(const std::string& path);

// Drop the cached parse of one file (after this process wrote it).
void invalidate(const std::string& path);

void clearAll();

}  // namespace platform::profile::detail
