/*
 * Loads and saves the editor window's rectangle, iconic, maximized and zoom values as DWORD values
 * under the current user's PGMEDIT key. One name-to-member table serves both directions, so
 * loading and saving use the same names.
 */
#include "pgmedit/EditorContext.h"

#include "regcore/aecrbs_paths.h"

#include <array>
#include <utility>

namespace pgmedit {

namespace {

constexpr const char* kKey = "\\PGMEDIT";

std::array<std::pair<const char*, std::int32_t WindowPlacement::*>, 7> fields() {
    return {{{"RECT_X1", &WindowPlacement::left},
             {"RECT_Y1", &WindowPlacement::top},
             {"RECT_X2", &WindowPlacement::right},
             {"RECT_Y2", &WindowPlacement::bottom},
             {"ICONIC", &WindowPlacement::iconic},
             {"MAXIMIZED", &WindowPlacement::maximized},
             {"ZOOM", &WindowPlacement::zoom}}};
}

}  // namespace

WindowPlacement LoadWindowPlacement() {
    WindowPlacement placement;
    // Without the key, every member keeps its default.
    if (AecrbsCheckRegistryCurrentUserSystemKey(kKey) != 1) return placement;
    for (const auto& [name, member] : fields()) {
        // value starts at 0 before each read, and the read's result is not checked.
        std::uint32_t value = 0;
        (void)AecrbsGetRegistryCurrentUserSystemValueDW(kKey, &value, name);
        placement.*member = static_cast<std::int32_t>(value);
    }
    return placement;
}

bool SaveWindowPlacement(const WindowPlacement& placement) {
    bool ok = true;
    for (const auto& [name, member] : fields()) {
        const auto value = static_cast<std::uint32_t>(placement.*member);
        // The call comes before && ok, so every value is written even after an earlier failure.
        // The result is false if any write failed.
        ok = AecrbsSetRegistryCurrentUserSystemValueDW(kKey, name, &value) == 1 && ok;
    }
    return ok;
}

}  // namespace pgmedit
