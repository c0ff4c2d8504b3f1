#pragma once

// Bounded helpers for the 261-character path buffers of the model INI
// locator.

#include "regcore/aecrbs_paths.h"

#include <cstddef>
#include <cstring>

namespace regcore {

// AecrbsAddPath writes into buffers of 260 characters.
inline constexpr std::size_t kMaxPathLength = 259;

// Copies `source` into `out` (261 characters) when it fits; else `out` is
// emptied and false returned.
inline bool copyPath(char* out, const char* source) {
    out[0] = '\0';
    if (source == nullptr) return false;
    const std::size_t n = std::strlen(source);
    if (n > kMaxPathLength) return false;
    std::memcpy(out, source, n + 1);
    return true;
}

// Appends `element` by the path-append rule when the result surely fits in
// 260 characters (one separator may be added); false, `path` unchanged,
// otherwise.
inline bool addPath(char* path, const char* element) {
    if (std::strlen(path) + 1 + std::strlen(element) > kMaxPathLength) return false;
    AecrbsAddPath(path, element);
    return true;
}

}  // namespace regcore
