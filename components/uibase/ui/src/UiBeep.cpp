/*
 * Sounds the application beep and counts every call atomically, so tests can measure refusals by
 * the change in BeepCount.
 */
#include "uibase/ui/UiBeep.h"

#include <QApplication>

#include <atomic>

namespace uibase::ui {

namespace {
std::atomic<int> g_beeps{0};
}  // namespace

void Beep() {
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() {
    return g_beeps.load();
}

}  // namespace uibase::ui
