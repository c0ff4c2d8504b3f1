#pragma once

// Listing files of the files or folders below a folder, one relative path a
// line, and the temporary list files that the tree operations work through.

#include <functional>
#include <string>

namespace regcore::base {

enum class ListingKind { Files, Folders };

// Writes the listing of `folder` into `listFile` (created or overwritten).
// Paths are relative to `folder`, joined with "/", one per line ending in
// "\n". The walk is depth first in the order the file system returns the
// entries; folders whose name begins with "." are skipped with their
// contents, and so are entries that are neither regular files nor folders
// (sockets, pipes, devices), which cannot be copied as files. Symbolic links
// to files count as files; links to folders are not followed, so a link
// cycle cannot trap the walk. In a folder listing a folder's line follows
// the lines of the folders inside it. A folder that cannot be opened gives
// no lines. False when the list file cannot be written, or when a name holds
// a line break and so cannot be listed faithfully.
bool writeListing(const std::string& listFile, const std::string& folder, ListingKind kind);

// Calls `line` for each line of a list file, without its line feed; stops
// and returns false when `line` does. False also when the file cannot be read.
bool forEachListed(const std::string& listFile,
                   const std::function<bool(const std::string&)>& line);

// A new empty list file in the system temporary folder, deleted again when
// the object goes away.
class TempListFile {
public:
    TempListFile();
    ~TempListFile();
    TempListFile(const TempListFile&) = delete;
    TempListFile& operator=(const TempListFile&) = delete;

    [[nodiscard]] bool valid() const { return !path_.empty(); }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace regcore::base
