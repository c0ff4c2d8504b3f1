/*
 * Process-wide state shared by the static members: the installed host and the current tool window.
 * Each call reads or writes these, and forwards to the host only when one is installed.
 */
#include "uibase/ui/CMainWndCtrl.h"

#include <QPointer>
#include <QWidget>

namespace {

CMainWndHost* g_host = nullptr;
// Guarded: the window may be destroyed before it is cleared.
QPointer<QWidget> g_current;

}  // namespace

void CMainWndCtrl::SetHost(CMainWndHost* host) {
    g_host = host;
}

CMainWndHost* CMainWndCtrl::GetHost() {
    return g_host;
}

void CMainWndCtrl::SetCurrentWndHandle(QWidget* window) {
    g_current = window;
    if (g_host != nullptr) g_host->CurrentToolWindowChanged(window);
}

QWidget* CMainWndCtrl::GetCurrentWndHandle() {
    return g_current.data();
}

int CMainWndCtrl::BringMainWndToFront() {
    if (g_host == nullptr) return 0;
    g_host->BringMainWindowToFront();
    return 1;
}
