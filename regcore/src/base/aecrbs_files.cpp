// Single-file operations: size, copy, delete, load and open with the desktop.

#include "regcore/aecrbs_base.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "CApiGuard.h"
#include "platform/files.h"

extern char** environ;

namespace {

bool isEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

bool pathExists(const char* path) {
    struct stat info {};
    return lstat(path, &info) == 0;
}

// The opener runs detached in its own session; a thread of ours reaps it so
// that no zombie is left behind, whatever the caller does with SIGCHLD.
bool spawnOpener(const std::string& target) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char program[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = -1;
    const int rc = posix_spawnp(&child, program, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

long long AecrbsCheckFile(const char* path) {
    if (isEmpty(path)) return -1;
    struct stat info {};
    // A folder is no file: its "size" would mislead a caller that tests for
    // a file before reading it.
    if (stat(path, &info) != 0 || S_ISDIR(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

int AecrbsCopyFile(const char* source, const char* target, int failIfExists) {
    if (isEmpty(source) || isEmpty(target)) return 0;
    return regcore::base::guarded(
        0, [&] { return platform::files::copyFile(source, target, failIfExists == 1) ? 1 : 0; });
}

int AecrbsDeleteFile(const char* path) {
    if (isEmpty(path)) return 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (unlink(path) == 0 || errno == ENOENT) return 1;
    }
    return pathExists(path) ? 0 : 1;
}

int AecrbsExecuteFile(const char* path) {
    if (isEmpty(path) || !pathExists(path)) return 0;
    return regcore::base::guarded(0, [&] {
        // A relative name that begins with '-' would be read as an option.
        std::string target = path;
        if (target[0] == '-') target.insert(0, "./");
        return spawnOpener(target) ? 1 : 0;
    });
}

void* AecrbsLoadFile(const char* path, size_t* size) {
    if (size != nullptr) *size = 0;
    if (isEmpty(path)) return nullptr;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    const auto length = static_cast<size_t>(info.st_size);
    auto* block = static_cast<char*>(AecrbsMalloc(length > 0 ? length : 1));
    if (block == nullptr) {
        close(fd);
        return nullptr;
    }
    if (length == 0) block[0] = '\0';
    size_t done = 0;
    while (done < length) {
        const ssize_t got = read(fd, block + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // error, or the file shrank while we read it
        done += static_cast<size_t>(got);
    }
    close(fd);
    if (done != length) {
        AecrbsFree(block);
        return nullptr;
    }
    if (size != nullptr) *size = length;
    return block;
}
