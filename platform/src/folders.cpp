#include "platform/folders.h"

#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::folders {

namespace fs = std::filesystem;
using files::FileDescriptor;
using files::FileType;

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

FileType typeFromMode(mode_t mode) {
    if (S_ISREG(mode)) return FileType::File;
    if (S_ISDIR(mode)) return FileType::Folder;
    if (S_ISLNK(mode)) return FileType::Link;
    return FileType::Other;
}

FileType typeFromDirent(int dirfd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return FileType::File;
        case DT_DIR:
            return FileType::Folder;
        case DT_LNK:
            return FileType::Link;
        case DT_UNKNOWN:
            break;
        default:
            return FileType::Other;
    }
    struct stat st {};
    if (::fstatat(dirfd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return FileType::Missing;
    return typeFromMode(st.st_mode);
}

// Calls `visit` for each entry of the open folder `dirfd` (which stays open).
template <typename Visit>
bool walk(int dirfd, Visit&& visit) {
    // A descriptor of its own, so that the stream starts at the first entry
    // whatever was read through `dirfd` before.
    const int own = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return false;
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(own));
    if (!dir) {
        ::close(own);
        return false;
    }
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) return errno == 0;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (!visit(Entry{entry->d_name, typeFromDirent(dirfd, *entry)})) return false;
    }
}

// The entries of the open folder, read whole before anything in it changes.
std::optional<std::vector<Entry>> entriesOf(int dirfd) {
    std::vector<Entry> entries;
    const bool read = walk(dirfd, [&](const Entry& e) {
        entries.push_back(e);
        return true;
    });
    if (!read) return std::nullopt;
    return entries;
}

bool removeEntryAt(int dirfd, const std::string& name, FileType type);

// Removes everything inside the open folder; true when it is empty afterwards.
bool emptyFolder(int dirfd) {
    const auto entries = entriesOf(dirfd);
    if (!entries) return false;
    bool all = true;
    for (const Entry& e : *entries) all = removeEntryAt(dirfd, e.name, e.type) && all;
    return all;
}

// Removes the entry `name` of the open folder: a folder with its contents,
// anything else (a link above all) as itself.
bool removeEntryAt(int dirfd, const std::string& name, FileType type) {
    if (type == FileType::Folder) {
        // O_NOFOLLOW: should the folder have been swapped for a link since
        // it was listed, the link is not entered but removed below.
        const FileDescriptor sub(
            ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.valid()) {
            emptyFolder(sub.get());
            if (::unlinkat(dirfd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
            return false;
        }
        if (errno == ENOENT) return true;
        if (errno != ENOTDIR && errno != ELOOP) return false;
    }
    return ::unlinkat(dirfd, name.c_str(), 0) == 0 || errno == ENOENT;
}

// A name that no other call of this process made before, and that is
// unlikely in any other process: prefix, process id, time and a counter.
std::string uniqueName(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%ld-%llx-%u", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(now) & 0xffffffffull, counter++);
    return std::string(prefix) + suffix;
}

}  // namespace

bool forEachEntry(const fs::path& folder, const std::function<bool(const Entry&)>& visit) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return false;
    return walk(dir.get(), visit);
}

bool makeFolders(std::string_view path, const std::function<void(const fs::path&)>& created) {
    const std::string full = paths::toNative(path);
    const std::size_t root = paths::rootLength(full);
    // Every prefix that ends before a separator, and the whole path, is made
    // when missing; the first failure ends the walk.
    for (std::size_t i = root; i <= full.size(); ++i) {
        if (i < full.size() && !paths::isSeparator(full[i])) continue;
        if (i == root || paths::isSeparator(full[i - 1])) continue;  // empty element
        const fs::path sofar(full.substr(0, i));
        if (files::isDirectory(sofar)) continue;
        if (::mkdir(sofar.c_str(), 0777) == 0) {
            if (created) created(sofar);
            continue;
        }
        // Another process may have made it meanwhile; only its absence fails.
        if (!files::isDirectory(sofar)) return false;
    }
    return files::isDirectory(fs::path(full));
}

std::optional<fs::path> makeUniqueFolder(const fs::path& parent, std::string_view prefix) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = parent / uniqueName(prefix);
        if (::mkdir(folder.c_str(), 0700) == 0) return folder;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool removeTree(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    {
        const FileDescriptor dir(
            ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (dir.valid()) emptyFolder(dir.get());
    }
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
}

bool syncFileSystem(const fs::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.valid() && ::syncfs(fd.get()) == 0;
}

// --- ContentsAside ------------------------------------------------------------

ContentsAside::ContentsAside(const fs::path& folder)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!folder_.valid()) return;
    for (int attempt = 0; attempt < 100 && asideName_.empty(); ++attempt) {
        const std::string name = uniqueName(".ecrtl40-aside-");
        if (::mkdirat(folder_.get(), name.c_str(), 0700) == 0)
            asideName_ = name;
        else if (errno != EEXIST)
            return;
    }
    if (asideName_.empty()) return;
    FileDescriptor aside(::openat(folder_.get(), asideName_.c_str(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const auto entries = aside.valid() ? entriesOf(folder_.get()) : std::nullopt;
    std::vector<std::string> moved;
    bool ok = entries.has_value();
    if (ok) {
        for (const Entry& e : *entries) {
            if (e.name == asideName_) continue;
            if (::renameat(folder_.get(), e.name.c_str(), aside.get(), e.name.c_str()) != 0) {
                ok = false;
                break;
            }
            moved.push_back(e.name);
        }
    }
    if (!ok) {
        for (const std::string& name : moved)
            ::renameat(aside.get(), name.c_str(), folder_.get(), name.c_str());
        ::unlinkat(folder_.get(), asideName_.c_str(), AT_REMOVEDIR);
        asideName_.clear();
        return;
    }
    aside_ = std::move(aside);
}

ContentsAside::~ContentsAside() {
    if (aside_.valid()) putBack();
}

bool ContentsAside::drop() {
    if (!aside_.valid()) return false;
    aside_.close();
    return removeEntryAt(folder_.get(), asideName_, FileType::Folder);
}

bool ContentsAside::putBack() {
    if (!aside_.valid()) return false;
    bool all = true;
    if (const auto now = entriesOf(folder_.get())) {
        for (const Entry& e : *now)
            if (e.name != asideName_) all = removeEntryAt(folder_.get(), e.name, e.type) && all;
    } else {
        all = false;
    }
    if (const auto old = entriesOf(aside_.get())) {
        for (const Entry& e : *old) {
            if (::renameat(aside_.get(), e.name.c_str(), folder_.get(), e.name.c_str()) != 0)
                all = false;
        }
    } else {
        all = false;
    }
    aside_.close();
    // Empty when everything went back; otherwise the rest stays in it.
    if (::unlinkat(folder_.get(), asideName_.c_str(), AT_REMOVEDIR) != 0) all = false;
    return all;
}

}  // namespace platform::folders
