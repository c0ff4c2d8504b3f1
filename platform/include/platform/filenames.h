#pragma once

// Second names of one file (hard links), for backups of files that are only
// ever replaced whole: the backup costs no copy, and the replacement (a new
// file renamed over the old name) leaves the backup's bytes alone.

#include "platform/platform_export.h"

#include <filesystem>

namespace platform::filenames {

// Gives the regular file `file` the further name `name` (same file system;
// `name` must not exist). False when the system refuses (e.g. a file system
// without links); nothing is changed then.
PLATFORM_API bool addName(const std::filesystem::path& file, const std::filesystem::path& name);

// True when both names lead to the same file.
[[nodiscard]] PLATFORM_API bool sameFile(const std::filesystem::path& a,
                                         const std::filesystem::path& b);

}  // namespace platform::filenames
