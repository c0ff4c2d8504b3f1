#include "inicache.h"

#include "platform/files.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace platform::profile::detail {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxEntries = 64;

struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

struct Entry {
    std::shared_ptr<const IniIndex> index;
    Stamp stamp;
    int watch = -1;      // inotify watch of the folder, -1 when unwatched
    bool fresh = false;  // no notification since the parse
};

class Cache {
public:
    ~Cache() {
        if (fd_ >= 0) ::close(fd_);
    }

    std::shared_ptr<const IniIndex> get(const std::string& path) {
        std::lock_guard lock(mutex_);
        drainNotifications();
        auto it = entries_.find(path);
        if (it != entries_.end()) {
            Entry& e = it->second;
            if (e.watch >= 0 && e.fresh) return e.index;
            // Unwatched, or notified: compare the stamp before parsing again.
            if (e.index && stampOf(path) == e.stamp) {
                e.fresh = true;
                return e.index;
            }
        }
        if (entries_.size() >= kMaxEntries && it == entries_.end()) clear();
        Entry& e = entries_[path];
        if (e.watch < 0) e.watch = watchFolderOf(path);
        // Stamp first: a change after it shows as a notification or a new stamp.
        e.stamp = stampOf(path);
        auto text = files::readWhole(path, kMaxFileBytes);
        e.index = std::make_shared<const IniIndex>(text ? IniIndex::parse(*text) : IniIndex{});
        e.fresh = true;
        return e.index;
    }

    void invalidate(const std::string& path) {
        std::lock_guard lock(mutex_);
        entries_.erase(path);
    }

    void clearAll() {
        std::lock_guard lock(mutex_);
        clear();
    }

private:
    void clear() {
        entries_.clear();
        if (fd_ >= 0) {
            for (const auto& [wd, folder] : folders_) inotify_rm_watch(fd_, wd);
            // Notifications still queued for removed watches are harmless.
        }
        folders_.clear();
    }

    int watchFolderOf(const std::string& path) {
        if (fd_ == -2) return -1;  // inotify is not available
        if (fd_ < 0) {
            fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (fd_ < 0) {
                fd_ = -2;
                return -1;
            }
        }
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty()) folder = ".";
        const uint32_t mask = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
        int wd = inotify_add_watch(fd_, folder.c_str(), mask);
        if (wd >= 0) folders_[wd] = folder.string();
        return wd;
    }

    void markFolder(int wd, const char* name) {
        auto f = folders_.find(wd);
        if (f == folders_.end()) return;
        for (auto& [path, e] : entries_) {
            if (e.watch != wd) continue;
            if (name == nullptr || std::filesystem::path(path).filename() == name) e.fresh = false;
        }
    }

    void drainNotifications() {
        if (fd_ < 0 || entries_.empty()) return;
        alignas(inotify_event) char buffer[8192];
        while (true) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* p = buffer; p < buffer + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                if (ev->mask & IN_Q_OVERFLOW) {
                    for (auto& [path, e] : entries_) e.fresh = false;
                } else if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    markFolder(ev->wd, nullptr);
                    if (ev->mask & IN_IGNORED) forgetWatch(ev->wd);
                } else {
                    markFolder(ev->wd, ev->len ? ev->name : nullptr);
                }
                p += sizeof(inotify_event) + ev->len;
            }
        }
    }

    void forgetWatch(int wd) {
        folders_.erase(wd);
        for (auto& [path, e] : entries_)
            if (e.watch == wd) e.watch = -1;
    }

    std::mutex mutex_;
    int fd_ = -1;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<int, std::string> folders_;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

std::shared_ptr<const IniIndex> cachedIndex(const std::string& path) {
    return cache().get(path);
}
void invalidate(const std::string& path) {
    cache().invalidate(path);
}
void clearAll() {
    cache().clearAll();
}

}  // namespace platform::profile::detail
