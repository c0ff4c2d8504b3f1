#pragma once

// Other programs and modules: starting a program detached from ours, and
// loading shared modules at run time (in place of ShellExecute and
// LoadLibrary).

#include "platform/platform_export.h"

#include <string>
#include <vector>

namespace platform::process {

// Starts `arguments[0]`, looked up on PATH, with these arguments in a session
// of its own, its standard input from /dev/null; it outlives this process.
// A thread of ours waits for it so that no zombie is left behind, whatever
// the caller does with SIGCHLD. False when it cannot be started.
PLATFORM_API bool startDetached(const std::vector<std::string>& arguments);

// A shared module loaded with local binding (a module loaded for one caller
// does not lend its symbols to modules loaded later); null on failure.
[[nodiscard]] PLATFORM_API void* loadModule(const char* file);
// The address of `name` in the module; null when it has none.
[[nodiscard]] PLATFORM_API void* moduleSymbol(void* module, const char* name);
// Releases the module; false when the system refuses.
PLATFORM_API bool freeModule(void* module);

// Makes a write to a closed pipe fail with an error instead of ending the
// process: a command-line tool whose output is cut short (`| head`) then
// finishes its work instead of stopping half way.
PLATFORM_API void ignoreBrokenPipes();

}  // namespace platform::process
