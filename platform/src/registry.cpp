#include "platform/registry.h"

#include "hive.h"
#include "platform/files.h"
#include "platform/shellfolders.h"

#include <cstdlib>
#include <system_error>

namespace platform::registry {

namespace fs = std::filesystem;
using detail::HiveData;

namespace {

// A hive is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxHiveBytes = 16u << 20;

HiveData load(Hive hive) {
    auto text = files::readWhole(hivePath(hive), kMaxHiveBytes);
    return text ? HiveData::parse(*text) : HiveData{};
}

bool validKeyPath(std::string_view key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == '[' || c == ']') return false;
    return true;
}

// Read-modify-replace under the lock of the hive's folder, so that writers in
// other processes never lose each other's values.
template <typename Change>
bool update(Hive hive, Change change) {
    const fs::path path = hivePath(hive);
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    files::FolderLock lock(path.parent_path());
    if (!lock.locked()) return false;
    HiveData data = load(hive);
    change(data);
    return files::writeAtomically(path, data.serialize());
}

}  // namespace

fs::path hivePath(Hive hive) {
    const bool machine = hive == Hive::LocalMachine;
    if (unusableSandboxPrefix()) return {};
    if (auto prefix = sandboxPrefix())
        return *prefix / "registry" / (machine ? "machine.reg" : "user.reg");
    if (machine) return "/etc/ecrtl40/machine.reg";
    // Relative values are ignored: no path may depend on the current folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return fs::path(config) / "ecrtl40" / "user.reg";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".config" / "ecrtl40" / "user.reg";
    return fs::path("/tmp") / "ecrtl40-user.reg";
}

bool keyExists(Hive hive, std::string_view key) {
    return !key.empty() && load(hive).holdsKey(key);
}

std::optional<Value> readValue(Hive hive, std::string_view key, std::string_view name) {
    HiveData data = load(hive);
    const detail::Key* k = data.findKey(key);
    if (k == nullptr) return std::nullopt;
    const detail::NamedValue* v = detail::findValue(*k, name);
    if (v == nullptr) return std::nullopt;
    return v->value;
}

std::vector<std::string> valueNames(Hive hive, std::string_view key) {
    std::vector<std::string> names;
    HiveData data = load(hive);
    if (const detail::Key* k = data.findKey(key))
        for (const auto& v : k->values) names.push_back(v.name);
    return names;
}

bool createKey(Hive hive, std::string_view key) {
    if (!validKeyPath(key)) return false;
    return update(hive, [&](HiveData& data) { data.ensureKey(key); });
}

bool writeString(Hive hive, std::string_view key, std::string_view name, std::string_view value) {
    if (!validKeyPath(key)) return false;
    return update(hive, [&](HiveData& data) {
        Value v;
        v.type = ValueType::String;
        v.text = std::string(value);
        detail::setValue(data.ensureKey(key), name, v);
    });
}

bool writeDWord(Hive hive, std::string_view key, std::string_view name, uint32_t value) {
    if (!validKeyPath(key)) return false;
    return update(hive, [&](HiveData& data) {
        Value v;
        v.type = ValueType::DWord;
        v.dword = value;
        detail::setValue(data.ensureKey(key), name, v);
    });
}

bool deleteValue(Hive hive, std::string_view key, std::string_view name) {
    if (load(hive).findKey(key) == nullptr) return true;
    return update(hive, [&](HiveData& data) {
        if (const detail::Key* k = data.findKey(key))
            detail::removeValue(const_cast<detail::Key&>(*k), name);
    });
}

}  // namespace platform::registry
