#include "inicache.h"

#include "filestamp.h"

#include "platform/files.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::profile::detail {

using Stamp = platform::detail::FileStamp;
using platform::detail::nanoseconds;
using platform::detail::stampOf;

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxEntries = 64;
// File times come from a coarse clock: a file written within this span
// before a parse may change again without a new stamp.
constexpr long long kRacyNs = 2'000'000'000LL;

long long nowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct Entry {
    std::shared_ptr<const IniIndex> index;
    Stamp stamp;
    int watch = -1;      // inotify watch of the file itself, -1 when unwatched
    bool fresh = false;  // trusted while the stamp is unchanged
};

// Each read takes one stat of the path. A cached parse is used only while
// the path still leads to the same file with the same size and change
// times, so a rename of any folder above, a replacement by rename, a removal
// or a rewrite is seen by the next read. A rewrite of the same file in place
// within the file system's clock tick keeps the stamps, which can only
// happen to a file changed shortly before its parse: such a file (its inode,
// whatever path reaches it) is watched with inotify, and while any watch
// exists each read first drains the pending notifications (one non-blocking
// read), which the kernel queues before the writer's call returns. Where no
// watch can be set, a file changed shortly before its parse is parsed again
// on each read until its stamps are old enough to be trusted.
class Cache {
public:
    ~Cache() {
        if (fd_ >= 0) ::close(fd_);
    }

    std::shared_ptr<const IniIndex> get(const std::string& path) {
        std::lock_guard lock(mutex_);
        drainNotifications();
        auto it = entries_.find(path);
        if (it != entries_.end() && it->second.fresh && it->second.index &&
            stampOf(path) == it->second.stamp)
            return it->second.index;
        if (it == entries_.end() && entries_.size() >= kMaxEntries) clear();
        Entry& e = entries_[path];
        parseInto(path, e);
        return e.index;
    }

    void invalidate(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        if (it == entries_.end()) return;
        const int watch = it->second.watch;
        entries_.erase(it);
        releaseWatch(watch);
    }

    void clearAll() {
        std::lock_guard lock(mutex_);
        clear();
    }

private:
    void parseInto(const std::string& path, Entry& e) {
        // Only a file changed within the racy span before now is watched:
        // an older file cannot be rewritten without new change times. A
        // watch is set before the stamp that goes with the text is taken,
        // so a rewrite after the read always shows as a notification;
        // setting it again afterwards (the same watch when the path still
        // leads to the same file) and a second stamp prove that the watch,
        // the stamp and the text all belong to one file. A process that only
        // reads settled files never makes an inotify instance, whose
        // teardown at exit costs milliseconds.
        const long long started = nowNs();
        Stamp before = stampOf(path);
        int watch = -1;
        if (!settledAt(before, started)) {
            watch = watchFile(path);
            before = stampOf(path);
        }
        auto text = files::readWhole(path, kMaxFileBytes);
        const Stamp after = stampOf(path);
        const bool sameWatch = watch < 0 || watchFile(path) == watch;

        if (e.watch >= 0 && e.watch != watch) {
            const int old = e.watch;
            e.watch = -1;
            releaseWatch(old);
        }
        e.watch = watch;
        e.index = std::make_shared<const IniIndex>(text ? IniIndex::parse(*text) : IniIndex{});
        e.stamp = after;
        e.fresh = before == after && sameWatch && (watch >= 0 || settledAt(after, started));
    }

    // True when the file (or its absence) was last changed more than the
    // racy span before `now`.
    static bool settledAt(const Stamp& stamp, long long now) {
        return stamp == Stamp{} || now - std::max(stamp.mtimeNs, stamp.ctimeNs) > kRacyNs;
    }

    int watchFile(const std::string& path) {
        if (fd_ == -2) return -1;  // inotify is not available
        if (fd_ < 0) {
            fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (fd_ < 0) {
                fd_ = -2;
                return -1;
            }
        }
        const uint32_t mask =
            IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
        return inotify_add_watch(fd_, path.c_str(), mask);
    }

    // Removes the watch when no cached entry uses it any more (two paths may
    // lead to one file).
    void releaseWatch(int watch) {
        if (watch < 0 || fd_ < 0) return;
        for (const auto& [path, e] : entries_)
            if (e.watch == watch) return;
        inotify_rm_watch(fd_, watch);
    }

    void clear() {
        if (fd_ >= 0)
            for (const auto& [path, e] : entries_)
                if (e.watch >= 0) inotify_rm_watch(fd_, e.watch);
        // Notifications still queued for removed watches are harmless.
        entries_.clear();
    }

    void markWatch(int watch, bool gone) {
        for (auto& [path, e] : entries_) {
            if (e.watch != watch) continue;
            e.fresh = false;
            if (gone) e.watch = -1;
        }
    }

    void drainNotifications() {
        if (fd_ < 0 || entries_.empty()) return;
        // With no watched entry there is nothing to mark (events of removed
        // watches are harmless and stay queued).
        if (std::none_of(entries_.begin(), entries_.end(),
                         [](const auto& entry) { return entry.second.watch >= 0; }))
            return;
        alignas(inotify_event) char buffer[8192];
        while (true) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* p = buffer; p < buffer + n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(p);
                if (ev->mask & IN_Q_OVERFLOW) {
                    for (auto& [path, e] : entries_) e.fresh = false;
                } else {
                    markWatch(ev->wd, (ev->mask & IN_IGNORED) != 0);
                }
                p += sizeof(inotify_event) + ev->len;
            }
        }
    }

    std::mutex mutex_;
    int fd_ = -1;
    std::unordered_map<std::string, Entry> entries_;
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
