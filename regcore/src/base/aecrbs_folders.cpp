// Folder trees: listings, copy, delete and attribute reset. The copy and the
// attribute reset work through temporary list files so that the walk is
// finished before anything in the tree changes.

#include "regcore/aecrbs_base.h"

#include <filesystem>
#include <string>

#include "CApiGuard.h"
#include "FolderListing.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "regcore/aecrbs_paths.h"

using platform::files::FileType;
using regcore::base::forEachListed;
using regcore::base::guarded;
using regcore::base::ListingKind;
using regcore::base::TempListFile;
using regcore::base::writeListing;

namespace {

bool isEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

std::string below(const std::string& folder, const std::string& relative) {
    if (!folder.empty() && folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

}  // namespace

int AecrbsFindFile(const char* listFile, const char* folder) {
    return guarded(0, [&] {
        if (isEmpty(listFile) || isEmpty(folder)) return 0;
        return writeListing(listFile, folder, ListingKind::Files) ? 1 : 0;
    });
}

int AecrbsFindDirectory(const char* listFile, const char* folder) {
    return guarded(0, [&] {
        if (isEmpty(listFile) || isEmpty(folder)) return 0;
        return writeListing(listFile, folder, ListingKind::Folders) ? 1 : 0;
    });
}

int AecrbsCopyDirectory(const char* source, const char* target) {
    return guarded(0, [&] {
        if (isEmpty(source) || isEmpty(target)) return 0;
        const std::string from = source;
        const std::string to = target;
        // Copying a folder that is not there would "succeed" with an empty
        // target and hide the caller's mistake.
        if (!platform::files::isDirectory(from)) return 0;
        TempListFile list;
        if (!list.valid()) return 0;
        if (AecrbsMakeDirectory(target) != 1) return 0;
        if (!writeListing(list.path(), from, ListingKind::Folders)) return 0;
        const bool folders = forEachListed(list.path(), [&](const std::string& rel) {
            return AecrbsMakeDirectory(below(to, rel).c_str()) == 1;
        });
        if (!folders) return 0;
        if (!writeListing(list.path(), from, ListingKind::Files)) return 0;
        const bool files = forEachListed(list.path(), [&](const std::string& rel) {
            // A tree copy is flushed by whoever vouches for it (a backup
            // before its marker); a flush per file would dominate the time.
            return platform::files::copyFile(below(from, rel), below(to, rel), false,
                                             platform::files::Durability::Unsynced);
        });
        return files ? 1 : 0;
    });
}

int AecrbsDeleteDirectory(const char* folder) {
    return guarded(0, [&] {
        if (isEmpty(folder)) return 0;
        // A trailing separator or "." would make the system resolve a link
        // named by the path, and the deletion would empty the folder it leads
        // to; the path is read as written ("." and ".." taken away by name),
        // so it names the link itself.
        const std::string written = platform::paths::withoutTrailingSeparators(folder);
        const std::string tree = platform::paths::withoutTrailingSeparators(
            std::filesystem::path(written).lexically_normal().string());
        // The root of a path, and the current folder, are never removed.
        const auto isRoot = [](const std::string& path) {
            return platform::paths::rootLength(path) >= path.size();
        };
        if (isRoot(written) || isRoot(tree) || tree == ".") return 0;
        // A link, wherever it is in the tree and at the folder itself, goes
        // as a link: nothing outside the tree is ever deleted.
        switch (platform::files::typeOf(tree)) {
            case FileType::Missing:
                return 1;
            case FileType::Folder:
            case FileType::Link:
                return platform::folders::removeTree(tree) ? 1 : 0;
            default:
                return 0;  // a file is no folder
        }
    });
}

int AecrbsResetAttribute(const char* folder) {
    return guarded(0, [&] {
        if (isEmpty(folder)) return 0;
        const std::string root = folder;
        if (!platform::files::exists(root)) return 1;
        TempListFile list;
        if (!list.valid() || !writeListing(list.path(), root, ListingKind::Files)) return 0;
        // Every file gets its turn; one that refuses still makes the call
        // report failure. Links are listed as files but left alone: their
        // targets may lie outside the tree.
        bool all = true;
        const bool read = forEachListed(list.path(), [&](const std::string& rel) {
            if (!platform::files::setNormalAttributes(below(root, rel))) all = false;
            return true;
        });
        return read && all ? 1 : 0;
    });
}
