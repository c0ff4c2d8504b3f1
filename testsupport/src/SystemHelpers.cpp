/*
 * Wraps the POSIX calls the tests need: fifos, a root check, a file size limit, shell commands,
 * forked children with a ready pipe, and inotify folder watching. A ChildProcess makes its pipe
 * before forking. The parent keeps only the read end, so an exit without a call to ready shows up
 * as end of file. wait() reaps the child once and caches its exit code.
 */
#include "testsupport/SystemHelpers.h"

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace testsupport {

bool makeFifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool ignoresFilePermissions() {
    return ::geteuid() == 0;
}

bool limitFileSize(std::uint64_t bytes) {
    // SIGXFSZ is ignored so a write past the limit fails with EFBIG instead of killing the
    // process; setting the hard limit too means the limit cannot be raised again without
    // privileges.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

int runCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

FolderEvents::FolderEvents(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    // Closing the descriptor here makes watching() report false.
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
            // len is 0 only for events about the watched folder itself.
            const std::string name = e->len > 0 ? e->name : "";
            if (e->mask & IN_MOVED_FROM) events.emplace_back(Kind::MovedFrom, name);
            if (e->mask & IN_MOVED_TO) events.emplace_back(Kind::MovedTo, name);
            if (e->mask & IN_DELETE) events.emplace_back(Kind::Deleted, name);
            // Each record is the header followed by len bytes of padded name.
            p += sizeof(inotify_event) + e->len;
        }
    }
    return events;
}

ChildProcess::ChildProcess(const std::function<int(const Ready& ready)>& body) {
    int fds[2];
    // If pipe fails, pid_ and readyFd_ stay -1, so wait() returns -1 and waitReady() returns
    // false.
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int writeFd = fds[1];
        const Ready ready = [writeFd] {
            const char c = 'r';
            (void)!::write(writeFd, &c, 1);
        };
        ::_exit(body(ready));
    }
    ::close(fds[1]);
    // The write end is closed first, so read() returns 0 once the child has ended.
    readyFd_ = fds[0];
}

ChildProcess::ChildProcess(const std::function<int()>& body)
    : ChildProcess([&body](const Ready&) { return body(); }) {}

ChildProcess::~ChildProcess() {
    wait();
}

bool ChildProcess::waitReady() {
    if (readyFd_ < 0) return false;
    char c = 0;
    ssize_t n;
    while ((n = ::read(readyFd_, &c, 1)) < 0 && errno == EINTR) {
    }
    // n is 0 when the child ended without calling ready.
    return n == 1;
}

int ChildProcess::wait() {
    if (!waited_ && pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Cached, so later calls return the same code without calling waitpid again.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        waited_ = true;
    }
    // After wait(), waitReady() returns false.
    if (readyFd_ >= 0) {
        ::close(readyFd_);
        readyFd_ = -1;
    }
    return status_;
}

int runInChild(const std::function<int()>& body) {
    return ChildProcess(body).wait();
}

}  // namespace testsupport
