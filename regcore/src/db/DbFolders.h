#pragma once

// The folders the database API works in, and the checks that keep every
// path it builds inside them.

#include <optional>
#include <string>
#include <string_view>

namespace regcore::db {

// Installation folders; nothing when the installation does not name them.
[[nodiscard]] std::optional<std::string> databaseFolder();
[[nodiscard]] std::optional<std::string> templateFolder();
[[nodiscard]] std::optional<std::string> systemFolder();
[[nodiscard]] std::optional<std::string> suiteTempFolder();

// "S%03d" for a store number from 0 to 999; nothing for any other number,
// so that no store number can name a folder outside the database folder.
[[nodiscard]] std::optional<std::string> storeFolderName(int store);

// True when `path` may be treated as a tree of its own that we create,
// replace or delete as a whole: an absolute path that is not the root.
[[nodiscard]] bool isTreeFolder(std::string_view path);

// True when the two folders are the same or one lies inside the other
// (symbolic links resolved as far as the folders exist).
[[nodiscard]] bool foldersOverlap(std::string_view a, std::string_view b);

// True when `path` itself is a symbolic link.
[[nodiscard]] bool isSymlink(std::string_view path);

// Asks the system to write everything of the file system that holds
// `folder` to disk; true when that worked.
bool flushToDisk(std::string_view folder);

// True when `path` is a folder (following links).
[[nodiscard]] bool isFolder(std::string_view path);

}  // namespace regcore::db
