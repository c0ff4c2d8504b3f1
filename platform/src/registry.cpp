#include "platform/registry.h"

#include "filestamp.h"
#include "hive.h"
#include "platform/files.h"
#include "platform/shellfolders.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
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

// Hives are read for nearly every folder the suite names (a model INI
// locator alone asks several values), so each hive's parse is kept and used
// while its path still leads to the same unchanged file. Every writer
// replaces a hive by rename, so a change always brings a new file (inode)
// with new times, and one stat per read tells.
std::shared_ptr<const HiveData> cachedLoad(Hive hive) {
    struct Entry {
        platform::detail::FileStamp stamp;
        std::shared_ptr<const HiveData> data;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> entries;

    const std::string path = hivePath(hive).string();
    const platform::detail::FileStamp stamp = platform::detail::stampOf(path);
    {
        std::lock_guard lock(mutex);
        auto it = entries.find(path);
        if (it != entries.end() && it->second.stamp == stamp) return it->second.data;
    }
    auto data = std::make_shared<const HiveData>(load(hive));
    // Keep the parse only when the file did not change while it was read.
    if (platform::detail::stampOf(path) == stamp) {
        std::lock_guard lock(mutex);
        if (entries.size() > 16) entries.clear();  // sandboxes come and go in tests
        entries[path] = {stamp, data};
    }
    return data;
}

// Any printable text names a key, brackets included: a key line is read from
// its first "[" to its last "]", so a path holding brackets comes back whole.
// Control characters would break the line.
bool validKeyPath(std::string_view key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20) return false;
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
    // No folder of this user can be named. A shared place such as /tmp is no
    // stand-in: any other user could lay a hive there and choose this user's
    // store or backup folder. The hive then holds nothing and writes fail.
    return {};
}

bool keyExists(Hive hive, std::string_view key) {
    return !key.empty() && cachedLoad(hive)->holdsKey(key);
}

std::optional<Value> readValue(Hive hive, std::string_view key, std::string_view name) {
    const auto data = cachedLoad(hive);
    const detail::Key* k = data->findKey(key);
    if (k == nullptr) return std::nullopt;
    const detail::NamedValue* v = detail::findValue(*k, name);
    if (v == nullptr) return std::nullopt;
    return v->value;
}

std::vector<std::string> valueNames(Hive hive, std::string_view key) {
    std::vector<std::string> names;
    const auto data = cachedLoad(hive);
    if (const detail::Key* k = data->findKey(key))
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
    if (cachedLoad(hive)->findKey(key) == nullptr) return true;
    return update(hive, [&](HiveData& data) {
        if (const detail::Key* k = data.findKey(key))
            detail::removeValue(const_cast<detail::Key&>(*k), name);
    });
}

}  // namespace platform::registry
