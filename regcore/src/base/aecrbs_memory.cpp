// The C run-time allocator behind every block the Aecrbs functions hand out,
// and module loading.

#include "regcore/aecrbs_base.h"

#include <cstdlib>
#include <cstring>

#include "CApiGuard.h"
#include "platform/process.h"

using regcore::base::guarded;

// Blocks from AecrbsMalloc, AecrbsRealloc and AecrbsStrdup all come from the C allocator, so any
// of them goes back through AecrbsFree.
void* AecrbsMalloc(size_t size) {
    return guarded(static_cast<void*>(nullptr), [&] { return std::malloc(size); });
}

// As with std::realloc, a null result leaves the old block allocated and still the caller's.
void* AecrbsRealloc(void* block, size_t size) {
    return guarded(static_cast<void*>(nullptr), [&] { return std::realloc(block, size); });
}

void AecrbsFree(void* block) {
    regcore::base::guardedVoid([&] { std::free(block); });
}

// Null gives null; the copy includes the terminator, so its size is strlen + 1.
char* AecrbsStrdup(const char* text) {
    return guarded(static_cast<char*>(nullptr), [&]() -> char* {
        if (text == nullptr) return nullptr;
        const std::size_t size = std::strlen(text) + 1;
        auto* copy = static_cast<char*>(std::malloc(size));
        if (copy != nullptr) std::memcpy(copy, text, size);
        return copy;
    });
}

// The module handle is passed through as given; an exception gives null.
void* AecrbsLoadLibrary(const char* file) {
    return guarded(static_cast<void*>(nullptr),
                   [&] { return platform::process::loadModule(file); });
}

void* AecrbsGetProcAddress(void* module, const char* name) {
    return guarded(static_cast<void*>(nullptr),
                   [&] { return platform::process::moduleSymbol(module, name); });
}

int AecrbsFreeLibrary(void* module) {
    return guarded(0, [&] { return platform::process::freeModule(module) ? 1 : 0; });
}
