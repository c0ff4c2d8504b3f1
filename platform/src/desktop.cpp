#include "platform/desktop.h"

#include "platform/files.h"
#include "platform/process.h"

#include <cstdlib>
#include <string>

namespace platform::desktop {

bool openDocument(const std::filesystem::path& file) {
    if (!files::exists(file)) return false;
    const char* opener = std::getenv("ECRTL40_OPENER");
    const std::string program = opener != nullptr && *opener != '\0' ? opener : "xdg-open";
    return process::startDetached({program, file.string()});
}

}  // namespace platform::desktop
