#pragma once

// Bounded helpers for the 261-character path buffers of the model INI
// locator.

#include "platform/text.h"
#include "regcore/aecrbs_paths.h"

#include <cstddef>
#include <cstring>

namespace regcore {

// AecrbsAddPath writes into buffers of 260 characters.
inline constexpr std::size_t kMaxPathLength = AECRBS_MAX_PATH - 1;

// Copies `source` into `out` (261 characters) when it fits the 260 that
// AecrbsAddPath may extend; else `out` is emptied and false returned (the one
// bounded copy, platform/text.h, with its Empty rule).
inline bool copyPath(char* out, const char* source) {
    if (source == nullptr) {
        out[0] = '\0';
        return false;
    }
    return platform::text::copyBounded(out, kMaxPathLength + 1, source,
                                       platform::text::Overflow::Empty);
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
