/*
 * Opens a document with a desktop opener program, and guesses whether windows can be shown, from
 * the environment or a -platform argument.
 */
#include "platform/desktop.h"

#include "platform/files.h"
#include "platform/process.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::desktop {

bool openDocument(const std::filesystem::path& file) {
    if (!files::exists(file)) return false;
    const char* opener = std::getenv("ECRTL40_OPENER");
    // ECRTL40_OPENER is used when it is set and not empty; otherwise xdg-open is used.
    const std::string program = opener != nullptr && *opener != '\0' ? opener : "xdg-open";
    return process::startDetached({program, file.string()});
}

bool canOpenWindows(int argc, const char* const* argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    // Starts at 1 to skip the program name; null entries are ignored.
    for (int i = 1; argv != nullptr && i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return true;
    }
    return false;
}

}  // namespace platform::desktop
