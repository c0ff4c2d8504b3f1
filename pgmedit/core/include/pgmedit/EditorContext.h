#pragma once

// What the editor learns at start-up and every part of it reads: the
// program file, the active store and its register model, the comment of the
// file, and the window placement kept in the user's registry.

#include "tl40brc/edb_records.h"

#include <cstdint>
#include <string>

namespace pgmedit {

// Left, top, right, bottom of the normal window, iconic, maximized, zoom.
struct WindowPlacement {
    std::int32_t left = 0, top = 0, right = 800, bottom = 600;
    std::int32_t iconic = 0, maximized = 0, zoom = 0;
};

struct EditorContext {
    std::string path;  // as given on the command line
    int fileNo = 0;
    STORE_EDB store{};
    MODEL_EDB model{};
    std::string comment;
    WindowPlacement placement;
};

// Reads the placement from the user hive's "\PGMEDIT" key: defaults when the
// key is missing, 0 for a value missing under an existing key.
[[nodiscard]] WindowPlacement LoadWindowPlacement();
// Writes all seven values; false when the user hive cannot be written.
bool SaveWindowPlacement(const WindowPlacement& placement);

}  // namespace pgmedit
