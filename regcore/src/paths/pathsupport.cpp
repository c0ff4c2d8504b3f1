/*
 * Builds the names shared by the path and registry functions: key names under the suite's root
 * key, the system INI path, the database path read from that INI, and relative folder values read
 * from the machine hive. Each result is refused or replaced with a fallback when it would not fit
 * the callers' fixed buffers.
 */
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
    // A key of kPathChars characters or more is refused, so the name and its terminator always fit
    // one kPathChars buffer.
    if (key.size() >= kPathChars) return std::nullopt;
    return key;
}

std::string systemIniPath() {
    char root[kPathChars];
    if (!AecrbsGetTL40AppDataRootPath(root)) return kSystemIniName;
    return platform::paths::join(root, kSystemIniName);
}

std::string iniDataBasePath() {
    char value[2048];
    platform::profile::GetPrivateProfileStringA("CONFIG", "DATABASEPATH", "", value, sizeof value,
                                                systemIniPath().c_str());
    return value;
}

std::optional<std::string> machineFolderValue(const char* name) {
    auto v = platform::registry::readValue(platform::registry::Hive::LocalMachine, kRootKey, name);
    // A value of kInstallValueSize bytes or more counts as missing, since it would not fit that
    // many bytes with its terminator.
    if (!v || v->type != platform::registry::ValueType::String || v->text.empty() ||
        v->text.size() >= kInstallValueSize)
        return std::nullopt;
    return platform::paths::toNative(v->text);
}

}  // namespace regcore::paths
