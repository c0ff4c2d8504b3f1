#pragma once

// In-memory form of one registry hive file and its text format:
//
//   ECRTL40 registry hive 1
//   [SOFTWARE\Orven\ECRTL40\SYSTEM]
//   "InstallPath"=sz:"/opt/ecrtl40"
//   "WindowFlags"=dword:0000000a
//
// Names and strings are quoted with C escapes (\\ \" \n \r \t \xHH). Lines
// that do not parse are skipped, so a damaged file loses only those lines.

#include "platform/registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry::detail {

struct NamedValue {
    std::string name;
    Value value;
};

struct Key {
    std::string path;
    std::vector<NamedValue> values;
};

class HiveData {
public:
    [[nodiscard]] static HiveData parse(std::string_view text);
    [[nodiscard]] std::string serialize() const;

    [[nodiscard]] const Key* findKey(std::string_view path) const;
    // True when the key, or any key below it, is in the hive.
    [[nodiscard]] bool holdsKey(std::string_view path) const;
    Key& ensureKey(std::string_view path);

private:
    std::vector<Key> keys_;
};

[[nodiscard]] const NamedValue* findValue(const Key& key, std::string_view name);
void setValue(Key& key, std::string_view name, const Value& value);
void removeValue(Key& key, std::string_view name);

}  // namespace platform::registry::detail
