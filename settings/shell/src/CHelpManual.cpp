#include "shell/CHelpManual.h"

#include "tl40brc/ui/CTL40hlp.h"

namespace {
CHelpManual* g_manual = nullptr;
}  // namespace

void CHelpManual::Install(CHelpManual* manual) {
    g_manual = manual;
}

int CHelpManual::Show(QWidget* window) {
    if (g_manual != nullptr) {
        g_manual->ShowHelpToolManual(window);
        return 1;
    }
    // The suite's own manual: opened in the desktop's browser, or a message
    // box owned by `window` when it cannot be opened.
    return CTL40hlp::ShowHelpToolManual(window) ? 1 : 0;
}
