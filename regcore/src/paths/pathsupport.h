#pragma once

// Shared pieces of the installation-path and registry functions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace regcore::paths {

inline constexpr std::size_t kPathChars = 260;  // MAX_PATH, with the terminator
inline constexpr const char* kRootKey = "SOFTWARE\\Orven\\ECRTL40\\SYSTEM";
inline constexpr const char* kSystemIniName = "ECRTL40.ini";

// Root key + suffix ("%s%s"); nothing when the name would not fit 260 characters.
[[nodiscard]] std::optional<std::string> keyName(const char* subKey);

// Copies `text` with its terminator into `out` of `capacity` bytes. When it
// does not fit, `out` is emptied and false returned. A null `out` is false.
bool copyBounded(char* out, std::size_t capacity, std::string_view text);

// The system INI path: application-data root + "ECRTL40.ini"; empty when the
// root is unavailable, so that every read gives its default and every write
// fails.
[[nodiscard]] std::string systemIniPath();

// "DATABASEPATH" of "CONFIG" in the system INI (empty when missing or not
// an absolute folder).
[[nodiscard]] std::string iniDataBasePath();

// A relative folder value of the machine hive ("AppDataPath" ...), with
// "\\" turned into "/"; nothing when missing, empty or too long.
[[nodiscard]] std::optional<std::string> machineFolderValue(const char* name);

}  // namespace regcore::paths
