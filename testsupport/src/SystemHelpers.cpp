#include "testsupport/SystemHelpers.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

bool makeFifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool ignoresFilePermissions() {
    return ::geteuid() == 0;
}

int runCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

FolderEvents::FolderEvents(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    if (::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderEvents::~FolderEvents() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::pair<FolderEvents::Kind, std::string>> FolderEvents::take() {
    std::vector<std::pair<Kind, std::string>> events;
    if (fd_ < 0) return events;
    alignas(inotify_event) char buffer[8192];
    ssize_t n = 0;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            const std::string name = e->len > 0 ? e->name : "";
            if (e->mask & IN_MOVED_FROM) events.emplace_back(Kind::MovedFrom, name);
            if (e->mask & IN_MOVED_TO) events.emplace_back(Kind::MovedTo, name);
            if (e->mask & IN_DELETE) events.emplace_back(Kind::Deleted, name);
            p += sizeof(inotify_event) + e->len;
        }
    }
    return events;
}

}  // namespace testsupport
