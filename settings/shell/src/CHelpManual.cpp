#include "shell/CHelpManual.h"

namespace {
CHelpManual* g_manual = nullptr;
}  // namespace

void CHelpManual::Install(CHelpManual* manual) {
    g_manual = manual;
}

int CHelpManual::Show(QWidget* window) {
    if (g_manual == nullptr) return 0;
    g_manual->ShowHelpToolManual(window);
    return 1;
}
