#pragma once

// System services that tests need and the code under test must not call
// itself: the runtime reaches the system only through platform/, so the
// system calls of the tests live here, beside the sandbox.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A named pipe at `path` (mode 0600); false when it cannot be made.
bool makeFifo(const std::filesystem::path& path);

// True when the process runs with privileges that ignore file permissions
// (tests that rely on a permission refusing something skip then).
bool ignoresFilePermissions();

// Runs `command` with the shell; its exit code, or -1 when it did not exit
// normally.
int runCommand(const std::string& command);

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
