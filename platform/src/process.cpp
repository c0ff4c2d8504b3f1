/*
 * Provides wrappers over POSIX process start, dynamic loading and signal calls. startDetached
 * spawns a program found through PATH in a new session, with stdin opened on /dev/null. It reaps
 * the child on a detached thread, and SpawnSetup destroys the spawn objects on every return path.
 */
#include "platform/process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

extern char** environ;

namespace platform::process {

namespace {

// posix_spawn's file actions and attributes, destroyed however the start ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    bool ok = false;

    SpawnSetup() {
        if (posix_spawn_file_actions_init(&actions) != 0) return;
        // When the attribute init fails, ok stays false and the destructor does nothing, so the
        // actions that were already initialized are destroyed here.
        if (posix_spawnattr_init(&attributes) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ok = true;
    }
    ~SpawnSetup() {
        if (!ok) return;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

bool startDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return false;
    SpawnSetup setup;
    if (!setup.ok) return false;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID);
    // posix_spawnp takes char* arguments, so writable copies supply them; copies and argv must
    // outlive the call.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // argv[0] is both the name searched in PATH and the child's first argument.
    if (posix_spawnp(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), environ) != 0)
        return false;
    try {
        std::thread([child] {
            int status = 0;
            // The wait is retried after EINTR so that the child is collected rather than left as a
            // zombie.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread for the reaper: the child is started all the same and
        // becomes a zombie until this process ends.
    }
    return true;
}

void* loadModule(const char* file) {
    if (file == nullptr || file[0] == '\0') return nullptr;
    return ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

void* moduleSymbol(void* module, const char* name) {
    if (module == nullptr || name == nullptr || name[0] == '\0') return nullptr;
    return ::dlsym(module, name);
}

bool freeModule(void* module) {
    // A null module counts as success, so freeing the result of a failed load returns true.
    return module == nullptr || ::dlclose(module) == 0;
}

void ignoreBrokenPipes() {
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform::process
