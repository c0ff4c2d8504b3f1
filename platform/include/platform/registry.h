#pragma once

// The two registry hives of the suite, kept as small text files.
//
// The machine hive is written by the installer (here: the sample tool) and
// only read by the suite; the user hive is read and written by the suite.
// Key paths and value names compare case-insensitively (ASCII), as on
// Windows. Every write re-reads the hive under an exclusive lock and replaces
// the file atomically, so two programs writing different values at once both
// keep theirs, and a crash leaves either the old or the new hive.
//
// A hive file that is missing, corrupt, truncated, binary or too large reads
// as holding no keys; unreadable lines are skipped. See docs/platform.md for
// the file format and where the hives live.

#include "platform/platform_export.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Hive { LocalMachine, CurrentUser };

enum class ValueType { String, DWord };

struct Value {
    ValueType type = ValueType::String;
    std::string text;    // REG_SZ contents (no terminator)
    uint32_t dword = 0;  // REG_DWORD contents
};

// Where the hive file of `hive` lives (docs/platform.md); empty when no
// place can be named (unusableSandboxPrefix(), or for the user hive no
// absolute $XDG_CONFIG_HOME or $HOME): the hive then reads as holding
// nothing and every write fails.
[[nodiscard]] PLATFORM_API std::filesystem::path hivePath(Hive hive);

// True when the key exists in the hive: it was created, a value was written
// in it, or a key below it exists (a sub-key implies its parents).
[[nodiscard]] PLATFORM_API bool keyExists(Hive hive, std::string_view key);

// The value, or nothing when the key or value is missing.
[[nodiscard]] PLATFORM_API std::optional<Value> readValue(Hive hive, std::string_view key,
                                                          std::string_view name);

// Names of the values of a key, in file order.
[[nodiscard]] PLATFORM_API std::vector<std::string> valueNames(Hive hive, std::string_view key);

// Create the key when missing (no value). False when the hive cannot be written.
PLATFORM_API bool createKey(Hive hive, std::string_view key);

// Write one value, creating the key. False when the hive cannot be written;
// the hive file is then unchanged.
PLATFORM_API bool writeString(Hive hive, std::string_view key, std::string_view name,
                              std::string_view value);
PLATFORM_API bool writeDWord(Hive hive, std::string_view key, std::string_view name,
                             uint32_t value);

// Remove one value; true also when it did not exist.
PLATFORM_API bool deleteValue(Hive hive, std::string_view key, std::string_view name);

}  // namespace platform::registry
