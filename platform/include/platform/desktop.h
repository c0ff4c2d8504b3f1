#pragma once

// The desktop: whether a window can be opened at all, and handing a
// document to the user's browser or viewer.

#include "platform/platform_export.h"

#include <filesystem>

namespace platform::desktop {

// Opens `file` with the desktop's handler for it ("xdg-open", or the program
// named by $ECRTL40_OPENER). The program is started directly, without a
// shell, and not waited for. False when the file is missing or the program
// cannot be started.
PLATFORM_API bool openDocument(const std::filesystem::path& file);

// True when a program started with these arguments can open windows: the
// environment names a display (DISPLAY, WAYLAND_DISPLAY) or a window system
// plugin (QT_QPA_PLATFORM), or the arguments choose one ("-platform").
// Without any of them the window system refuses to start and ends the
// process, so a program checks this first and says what is missing.
PLATFORM_API bool canOpenWindows(int argc, const char* const* argv);

}  // namespace platform::desktop
