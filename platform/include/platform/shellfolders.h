#pragma once

// The special folders of the Windows shell, mapped to Linux.
//
// Without the environment variable ECRTL40_PREFIX they follow the XDG rules
// (docs/platform.md); environment values that are not absolute paths are
// ignored. When ECRTL40_PREFIX names a folder, every folder below
// and both registry hives live inside it: the sandbox that the demo and every
// test use.

#include "platform/platform_export.h"

#include <filesystem>
#include <optional>

namespace platform {

enum class ShellFolder {
    CommonAppData,  // all users' application data (CSIDL_COMMON_APPDATA)
    LocalAppData,   // the user's local application data (CSIDL_LOCAL_APPDATA)
    Personal,       // the user's documents (CSIDL_PERSONAL)
};

// The folder, without a trailing separator; nothing when it cannot be named
// (no home folder). The folder is not created.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> shellFolder(ShellFolder which);

// The system temporary folder (GetTempPath): $ECRTL40_PREFIX/tmp, else $TMPDIR,
// else /tmp. Created when inside the prefix.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> systemTempFolder();

// A folder for lock files of this user: $ECRTL40_PREFIX/run, else
// $XDG_RUNTIME_DIR, else the system temporary folder. Created when missing.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> runtimeFolder();

// The sandbox prefix, when ECRTL40_PREFIX is set to an absolute folder.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> sandboxPrefix();

// True when ECRTL40_PREFIX is set to a relative folder. No path may depend on
// the current folder, and the user's real files are no stand-in for a
// sandbox: the shell folders, the temporary and runtime folders and the
// registry hives are then all unavailable.
[[nodiscard]] PLATFORM_API bool unusableSandboxPrefix();

}  // namespace platform
