#pragma once

// The suite's manual, a local HTML page, opened in the desktop's browser.

#include "tl40brc/tl40brc_export.h"

#include <string>

class QWidget;

class TL40BRC_API CTL40hlp {
public:
    // Opens the manual's first page. False when it is not found or no
    // browser can be started (the user is then told with a message box
    // owned by `window`).
    static bool ShowHelpToolManual(QWidget* window);
    // Where the manual's first page is: the installation folder's
    // "manual/index.html", else "manual" beside the program or in its
    // "../share/ecrtl40", else the source tree's copy; empty when none.
    [[nodiscard]] static std::string ManualPath();
};
