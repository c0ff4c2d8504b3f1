#pragma once

// Shared pieces of the installation-path and registry functions.

#include "platform/text.h"
#include "regcore/InstallationLayout.h"
#include "regcore/aecrbs_paths.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace regcore::paths {

inline constexpr std::size_t kPathChars = AECRBS_MAX_PATH;
// An installation value of the machine hive is read into this many bytes.
inline constexpr std::size_t kInstallValueSize = 256;
inline constexpr const char* kRootKey = layout::kRegistryRoot.data();
inline constexpr const char* kSystemIniName = layout::kSystemIniName.data();

// Copies a path into a caller's buffer of kPathChars characters by the one
// bounded copy (platform/text.h) with its Empty rule: a path that does not
// fit is never handed out cut; `out` is then empty and the result false.
inline bool copyPath(char* out, std::string_view path) {
    return platform::text::copyBounded(out, kPathChars, path, platform::text::Overflow::Empty);
}

// Root key + suffix ("%s%s"); nothing when the name would not fit 260 characters.
[[nodiscard]] std::optional<std::string> keyName(const char* subKey);

// The system INI path: application-data root + "ECRTL40.ini", or the bare
// name when the root is unavailable.
[[nodiscard]] std::string systemIniPath();

// "DATABASEPATH" of "CONFIG" in the system INI (empty when missing).
[[nodiscard]] std::string iniDataBasePath();

// A relative folder value of the machine hive ("AppDataPath" ...), with
// "\\" turned into "/"; nothing when missing, empty or too long.
[[nodiscard]] std::optional<std::string> machineFolderValue(const char* name);

}  // namespace regcore::paths
