#pragma once

// What a path leads to right now: which file (device, inode) and its size
// and change times in nanoseconds. Caches of parsed files compare it on
// every read; a missing file has the stamp of all zeros.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform::detail {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    long long ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

[[nodiscard]] inline long long nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

[[nodiscard]] inline FileStamp stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

}  // namespace platform::detail
