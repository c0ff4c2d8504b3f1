/*
 * Resolves the installation folders through the suite's path getters, turns a store number into a
 * folder name only within range, and provides the path checks made before a tree is created,
 * replaced or deleted. Paths are compared after resolving: weakly_canonical where it works,
 * lexical normalisation otherwise, and a trailing separator dropped. Overlap is a
 * component-by-component prefix test run in both directions.
 */
#include "db/DbFolders.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "regcore/InstallationLayout.h"
#include "regcore/aecrbs_paths.h"

#include <filesystem>

namespace regcore::db {

namespace fs = std::filesystem;

namespace {

using PathGetter = int (*)(char*);

// A getter result other than 1, or a buffer still empty, counts as no folder; the zeroed buffer
// makes a getter that writes nothing read as empty.
std::optional<std::string> fromGetter(PathGetter getter) {
    char buffer[AECRBS_MAX_PATH] = {};
    if (getter(buffer) != 1 || buffer[0] == '\0') return std::nullopt;
    return std::string(buffer);
}

fs::path resolved(std::string_view path) {
    std::error_code ec;
    // weakly_canonical resolves links only for the part of the path that exists; when it fails,
    // the lexical form is used and links stay unresolved.
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) p = fs::path(path).lexically_normal();
    // A trailing separator leaves an empty last element; drop it so that
    // "a/b/" and "a/b" compare equal.
    if (!p.empty() && !p.has_filename()) p = p.parent_path();
    return p;
}

// True when every component of outer matches inner's component at the same place; extra components
// in inner are allowed. "/a/b/c" is inside "/a/b" and "/a/b" is inside itself, but "/a/bc" is not
// inside "/a/b", because components compare whole.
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
    // Numbers outside 0 to 999 give no name at all, never a clamped one.
    if (store < 0 || store > 999) return std::nullopt;
    return regcore::layout::storeFolderName(store);
}

bool isTreeFolder(std::string_view path) {
    if (path.empty()) return false;
    const fs::path p(path);
    if (!p.is_absolute()) return false;
    // Rejects a path that resolves to its own root, such as "/" or "C:\", even when written as
    // "/x/..".
    return resolved(path) != resolved(path).root_path();
}

bool foldersOverlap(std::string_view a, std::string_view b) {
    const fs::path ra = resolved(a);
    const fs::path rb = resolved(b);
    return isInside(ra, rb) || isInside(rb, ra);
}

bool isSymlink(std::string_view path) {
    return platform::files::typeOf(platform::paths::withoutTrailingSeparators(path)) ==
           platform::files::FileType::Link;
}

bool flushToDisk(std::string_view folder) {
    return platform::folders::syncFileSystem(std::string(folder));
}

bool isFolder(std::string_view path) {
    return platform::files::isDirectory(fs::path(path));
}

}  // namespace regcore::db
