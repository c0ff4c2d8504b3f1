#include "pathsupport.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "regcore/aecrbs_paths.h"

#include <cstring>

namespace regcore::paths {

std::optional<std::string> keyName(const char* subKey) {
    std::string key = kRootKey;
    if (subKey != nullptr) key += subKey;
    if (key.size() >= kPathChars) return std::nullopt;
    return key;
}

bool copyBounded(char* out, std::size_t capacity, std::string_view text) {
    if (out == nullptr || capacity == 0) return false;
    if (text.size() >= capacity || text.find('\0') != std::string_view::npos) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

std::string systemIniPath() {
    char root[kPathChars];
    // Never the bare name: it would be found in whatever folder the process
    // happens to run in.
    if (!AecrbsGetTL40AppDataRootPath(root)) return {};
    return platform::paths::join(root, kSystemIniName);
}

std::string iniDataBasePath() {
    char value[2048];
    platform::profile::GetPrivateProfileStringA("CONFIG", "DATABASEPATH", "", value, sizeof value,
                                                systemIniPath().c_str());
    // A relative folder would depend on where the program was started: the
    // registry rule applies instead.
    if (value[0] != '/') return {};
    return value;
}

std::optional<std::string> machineFolderValue(const char* name) {
    auto v = platform::registry::readValue(platform::registry::Hive::LocalMachine, kRootKey, name);
    if (!v || v->type != platform::registry::ValueType::String || v->text.empty() ||
        v->text.size() >= 256)
        return std::nullopt;
    return platform::paths::toNative(v->text);
}

}  // namespace regcore::paths
