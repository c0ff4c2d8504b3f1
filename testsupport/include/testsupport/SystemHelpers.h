#pragma once

// System services that tests need and the code under test must not call
// itself: the runtime reaches the system only through platform/, so the
// system calls of the tests live here, beside the sandbox.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A named pipe at `path` (mode 0600); false when it cannot be made.
bool makeFifo(const std::filesystem::path& path);

// True when the process runs with privileges that ignore file permissions
// (tests that rely on a permission refusing something skip then).
bool ignoresFilePermissions();

// No file of this process grows beyond `bytes` from now on: a write past
// the limit fails (EFBIG), like a write to a full disk. For child processes.
bool limitFileSize(std::uint64_t bytes);

// Runs `command` with the shell; its exit code, or -1 when it did not exit
// normally.
int runCommand(const std::string& command);

// A child process (fork) running `body`, whose result is the child's exit
// code. The child can tell the parent it has come to a point with `ready`
// (a pipe), which the parent waits for with waitReady(). The child ends with
// _exit, so it runs no exit handlers of the test program.
class ChildProcess {
public:
    using Ready = std::function<void()>;

    explicit ChildProcess(const std::function<int(const Ready& ready)>& body);
    explicit ChildProcess(const std::function<int()>& body);
    // Waits for the child if nobody did.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True once the child called `ready`; false when it ended before.
    bool waitReady();
    // The child's exit code; -1 when it did not exit normally.
    int wait();

private:
    int pid_ = -1;
    int readyFd_ = -1;
    int status_ = -1;
    bool waited_ = false;
};

// Runs `body` in a child process and returns its exit code.
int runInChild(const std::function<int()>& body);

// What happened to the entries of one folder, in order, while it was watched.
class FolderEvents {
public:
    enum class Kind { MovedFrom, MovedTo, Deleted };

    // Starts watching `folder` (moves into and out of it, deletions in it).
    explicit FolderEvents(const std::filesystem::path& folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    [[nodiscard]] bool watching() const { return fd_ >= 0; }

    // The events queued since the last call, each with the entry's name.
    [[nodiscard]] std::vector<std::pair<Kind, std::string>> take();

private:
    int fd_ = -1;
};

}  // namespace testsupport
