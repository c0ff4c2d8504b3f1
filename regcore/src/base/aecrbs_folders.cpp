// Folder trees: listings, copy, delete and attribute reset. The tree
// operations work through temporary list files so that the walk is finished
// before anything in the tree changes.

#include "regcore/aecrbs_base.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "CApiGuard.h"
#include "FolderListing.h"
#include "platform/files.h"
#include "regcore/aecrbs_paths.h"

using regcore::base::forEachListed;
using regcore::base::guarded;
using regcore::base::ListingKind;
using regcore::base::TempListFile;
using regcore::base::writeListing;

namespace {

bool isEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool existsAtAll(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string below(const std::string& folder, const std::string& relative) {
    if (!folder.empty() && folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

// Runs `work` (root, list) on a list of the files below `folder`; a folder
// that does not exist needs no work and gives 1.
template <typename Work>
int overFilesBelow(const char* folder, Work work) {
    if (isEmpty(folder)) return 0;
    return guarded(0, [&] {
        const std::string root = folder;
        if (!existsAtAll(root)) return 1;
        TempListFile list;
        if (!list.valid() || !writeListing(list.path(), root, ListingKind::Files)) return 0;
        return work(root, list);
    });
}

}  // namespace

int AecrbsFindFile(const char* listFile, const char* folder) {
    if (isEmpty(listFile) || isEmpty(folder)) return 0;
    return guarded(0, [&] { return writeListing(listFile, folder, ListingKind::Files) ? 1 : 0; });
}

int AecrbsFindDirectory(const char* listFile, const char* folder) {
    if (isEmpty(listFile) || isEmpty(folder)) return 0;
    return guarded(0, [&] { return writeListing(listFile, folder, ListingKind::Folders) ? 1 : 0; });
}

int AecrbsCopyDirectory(const char* source, const char* target) {
    if (isEmpty(source) || isEmpty(target)) return 0;
    return guarded(0, [&] {
        const std::string from = source;
        const std::string to = target;
        // Copying a folder that is not there would "succeed" with an empty
        // target and hide the caller's mistake.
        if (!isFolder(from)) return 0;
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
    return overFilesBelow(folder, [](const std::string& root, const TempListFile& list) {
        // Files that cannot be deleted show up below as folders that cannot
        // be removed.
        forEachListed(list.path(), [&](const std::string& rel) {
            unlink(below(root, rel).c_str());
            return true;
        });
        if (!writeListing(list.path(), root, ListingKind::Folders)) return 0;
        const bool folders = forEachListed(list.path(), [&](const std::string& rel) {
            return rmdir(below(root, rel).c_str()) == 0;
        });
        if (!folders) return 0;
        return rmdir(root.c_str()) == 0 ? 1 : 0;
    });
}

int AecrbsResetAttribute(const char* folder) {
    return overFilesBelow(folder, [](const std::string& root, const TempListFile& list) {
        // Every file gets its turn; one that refuses still makes the call
        // report failure.
        bool all = true;
        const bool read = forEachListed(list.path(), [&](const std::string& rel) {
            if (!platform::files::setNormalAttributes(below(root, rel))) all = false;
            return true;
        });
        return read && all ? 1 : 0;
    });
}
