#pragma once

// Folders and folder trees: the folder walker, folder creation by the
// runtime's one separator and root policy (paths.h), tree removal that never
// follows a symbolic link, and the staged replacement of a folder's contents.

#include "platform/files.h"
#include "platform/platform_export.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::folders {

// One entry of a folder: its name and its own type (a symbolic link is
// files::FileType::Link, whatever it leads to).
struct Entry {
    std::string name;
    files::FileType type;
};

// Calls `visit` for each entry of `folder` except "." and "..", in the order
// the system returns them (a link at `folder` itself is followed). False when
// the folder cannot be read, or when `visit` returns false, which ends the walk.
PLATFORM_API bool forEachEntry(const std::filesystem::path& folder,
                               const std::function<bool(const Entry&)>& visit);

// Creates the folder `path` and every missing folder above it. Both "/" and
// "\\" separate elements; the root (paths::rootLength) is never created.
// `created` is called for each folder this call made. True when `path` is a
// folder afterwards; false when an element cannot be made (or is a file).
PLATFORM_API bool makeFolders(
    std::string_view path, const std::function<void(const std::filesystem::path&)>& created = {});

// A new, empty folder inside `parent` named `prefix` followed by a unique
// suffix (mode 0700); nothing when it cannot be made.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> makeUniqueFolder(
    const std::filesystem::path& parent, std::string_view prefix);

// Removes `path` and, when it is a folder, everything below it. A symbolic
// link is removed as a link wherever it is, at `path` itself or inside the
// tree: nothing outside the tree is ever followed, changed or deleted. True
// when nothing of that name is left (also when there was nothing); on failure
// the entries that could not be removed stay and the rest is gone.
PLATFORM_API bool removeTree(const std::filesystem::path& path);

// Asks the system to write everything of the file system that holds `path`
// to disk; true when that worked.
PLATFORM_API bool syncFileSystem(const std::filesystem::path& path);

// A folder's contents set aside, so that the folder can be refilled and the
// old contents then dropped or put back: a replacement that never leaves the
// folder half emptied. The entries move, one rename each, into a new hidden
// folder inside the folder itself (".ecrtl40-aside-" and a unique suffix), so
// this works wherever the folder is: reached through a link (its target's
// contents move, the link stays), a mount point, or in a parent that may not
// be written. Listings skip hidden folders, so the set-aside entries are never
// copied along with the new contents.
class PLATFORM_API ContentsAside {
public:
    // Moves every entry of `folder` aside. When one cannot be moved, those
    // already moved go back and movedAside() is false: the folder is as it was.
    explicit ContentsAside(const std::filesystem::path& folder);
    // Puts the old contents back unless drop() or putBack() was called.
    ~ContentsAside();
    ContentsAside(const ContentsAside&) = delete;
    ContentsAside& operator=(const ContentsAside&) = delete;

    [[nodiscard]] bool movedAside() const { return aside_.valid(); }

    // Removes the old contents for good; true when nothing is left of them
    // (else the rest stays in the hidden folder).
    bool drop();

    // Removes what the folder holds now and moves the old contents back; true
    // when all of them are back (else the rest stays in the hidden folder).
    bool putBack();

private:
    files::FileDescriptor folder_;
    files::FileDescriptor aside_;
    std::string asideName_;
};

}  // namespace platform::folders
