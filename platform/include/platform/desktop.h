#pragma once

// Handing a document to the desktop: the user's browser or viewer opens it.

#include "platform/platform_export.h"

#include <filesystem>

namespace platform::desktop {

// Opens `file` with the desktop's handler for it ("xdg-open", or the program
// named by $ECRTL40_OPENER). The program is started directly, without a
// shell, and not waited for. False when the file is missing or the program
// cannot be started.
PLATFORM_API bool openDocument(const std::filesystem::path& file);

}  // namespace platform::desktop
