#pragma once

// Process-wide cache of parsed INI files, keyed by path.
//
// The model INI is read for nearly every question the program-definition
// code answers, so a parse is kept and reused while the file is unchanged.
// Each cached file's folder is watched with inotify; every lookup first
// drains the pending notifications (one non-blocking read), which the kernel
// queues before the writer's call returns, so a change by any process is seen
// by the next lookup. Files whose folder cannot be watched are checked
// against their stamp (device, inode, size, modification time) instead.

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
