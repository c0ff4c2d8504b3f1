// The C run-time allocator behind every block the Aecrbs functions hand out,
// and module loading (dlopen and friends).

#include "regcore/aecrbs_base.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

void* AecrbsMalloc(size_t size) {
    return std::malloc(size);
}

void* AecrbsRealloc(void* block, size_t size) {
    return std::realloc(block, size);
}

void AecrbsFree(void* block) {
    std::free(block);
}

char* AecrbsStrdup(const char* text) {
    if (text == nullptr) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

void* AecrbsLoadLibrary(const char* file) {
    if (file == nullptr || file[0] == '\0') return nullptr;
    // Local binding: a module loaded for one caller does not lend its symbols
    // to modules loaded later.
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

void* AecrbsGetProcAddress(void* module, const char* name) {
    if (module == nullptr || name == nullptr || name[0] == '\0') return nullptr;
    return dlsym(module, name);
}

int AecrbsFreeLibrary(void* module) {
    if (module == nullptr) return 1;
    return dlclose(module) == 0 ? 1 : 0;
}
