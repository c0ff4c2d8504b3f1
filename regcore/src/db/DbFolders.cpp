#include "db/DbFolders.h"

#include "platform/files.h"
#include "regcore/aecrbs_paths.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

namespace regcore::db {

namespace fs = std::filesystem;

namespace {

using PathGetter = int (*)(char*);

std::optional<std::string> fromGetter(PathGetter getter) {
    char buffer[260] = {};
    if (getter(buffer) != 1 || buffer[0] == '\0') return std::nullopt;
    return std::string(buffer);
}

fs::path resolved(std::string_view path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) p = fs::path(path).lexically_normal();
    // A trailing separator leaves an empty last element; drop it so that
    // "a/b/" and "a/b" compare equal.
    if (!p.empty() && !p.has_filename()) p = p.parent_path();
    return p;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> databaseFolder() {
    return fromGetter(AecrbsGetTL40DataBasePath);
}
std::optional<std::string> templateFolder() {
    return fromGetter(AecrbsGetTL40TemplatePath);
}
std::optional<std::string> systemFolder() {
    return fromGetter(AecrbsGetTL40SystemPath);
}
std::optional<std::string> suiteTempFolder() {
    return fromGetter(AecrbsGetTL40TempPath);
}

std::optional<std::string> storeFolderName(int store) {
    if (store < 0 || store > 999) return std::nullopt;
    char name[8];
    std::snprintf(name, sizeof name, "S%03d", store);
    return std::string(name);
}

bool isTreeFolder(std::string_view path) {
    if (path.empty()) return false;
    const fs::path p(path);
    if (!p.is_absolute()) return false;
    return resolved(path) != resolved(path).root_path();
}

bool foldersOverlap(std::string_view a, std::string_view b) {
    const fs::path ra = resolved(a);
    const fs::path rb = resolved(b);
    return isInside(ra, rb) || isInside(rb, ra);
}

bool isSymlink(std::string_view path) {
    std::error_code ec;
    std::string p(path);
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return fs::is_symlink(fs::symlink_status(p, ec));
}

bool flushToDisk(std::string_view folder) {
    const std::string path(folder);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

bool isFolder(std::string_view path) {
    return platform::files::isDirectory(fs::path(path));
}

}  // namespace regcore::db
