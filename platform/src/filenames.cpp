/*
 * Adds a hard link to a regular file, and tells whether two paths reach the same file.
 */
#include "platform/filenames.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::filenames {

bool addName(const std::filesystem::path& file, const std::filesystem::path& name) {
    struct stat st {};
    // lstat rejects folders, devices and symbolic links.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::link(file.c_str(), name.c_str()) == 0;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    // stat follows links, so a link and its target compare equal.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform::filenames
