#include "platform/shellfolders.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A folder named by the environment. A relative value would name a folder
// below whatever folder the process happens to run in; like an empty one it
// is not used (the XDG rules say the same of their variables).
std::optional<fs::path> envPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/') return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> home() {
    return envPath("HOME");
}

std::optional<fs::path> ensured(fs::path folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

}  // namespace

bool unusableSandboxPrefix() {
    const char* value = std::getenv("ECRTL40_PREFIX");
    return value != nullptr && *value != '\0' && *value != '/';
}

std::optional<fs::path> sandboxPrefix() {
    return envPath("ECRTL40_PREFIX");
}

std::optional<fs::path> shellFolder(ShellFolder which) {
    if (unusableSandboxPrefix()) return std::nullopt;
    if (auto prefix = sandboxPrefix()) {
        switch (which) {
            case ShellFolder::CommonAppData:
                return *prefix / "common-appdata";
            case ShellFolder::LocalAppData:
                return *prefix / "local-appdata";
            case ShellFolder::Personal:
                return *prefix / "documents";
        }
    }
    switch (which) {
        case ShellFolder::CommonAppData:
            // The all-users data of the suite: like ProgramData on Windows,
            // writable by every user of the suite (the installer opens it).
            return fs::path("/var/lib");
        case ShellFolder::LocalAppData:
            if (auto data = envPath("XDG_DATA_HOME")) return data;
            if (auto h = home()) return *h / ".local" / "share";
            return std::nullopt;
        case ShellFolder::Personal:
            if (auto docs = envPath("XDG_DOCUMENTS_DIR")) return docs;
            if (auto h = home()) return *h / "Documents";
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<fs::path> systemTempFolder() {
    if (unusableSandboxPrefix()) return std::nullopt;
    if (auto prefix = sandboxPrefix()) return ensured(*prefix / "tmp");
    if (auto tmp = envPath("TMPDIR")) return tmp;
    return fs::path("/tmp");
}

std::optional<fs::path> runtimeFolder() {
    if (unusableSandboxPrefix()) return std::nullopt;
    if (auto prefix = sandboxPrefix()) return ensured(*prefix / "run");
    if (auto run = envPath("XDG_RUNTIME_DIR")) return run;
    return systemTempFolder();
}

}  // namespace platform
