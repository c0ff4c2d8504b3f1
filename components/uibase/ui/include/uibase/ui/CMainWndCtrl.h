#pragma once

// The hand-over between a tool window and the launcher's main window.
//
// A tool registers its window as the current tool window while it runs and
// clears it when it ends; before it ends it gives the launcher's main window
// the foreground. The launcher is not part of this program: it implements
// CMainWndHost and installs it. Without a host both calls only remember
// the current window and do nothing else, so a tool started on its own
// runs unchanged.

#include "uibase/ui/uibase_ui_export.h"

class QWidget;

// What the launcher offers to the tools it starts.
class UIBASE_UI_API CMainWndHost {
public:
    virtual ~CMainWndHost() = default;
    // `window` is the tool's current window, or null when it has none.
    virtual void CurrentToolWindowChanged(QWidget* window) = 0;
    // Gives the launcher's main window the foreground.
    virtual void BringMainWindowToFront() = 0;
};

class UIBASE_UI_API CMainWndCtrl {
public:
    virtual ~CMainWndCtrl() = default;

    // Installs the launcher's side (null removes it). The host must outlive
    // its installation.
    static void SetHost(CMainWndHost* host);
    [[nodiscard]] static CMainWndHost* GetHost();

    // Registers `window` as the current tool window; null clears it.
    static void SetCurrentWndHandle(QWidget* window);
    [[nodiscard]] static QWidget* GetCurrentWndHandle();

    // Gives the launcher's main window the foreground; 1 when a host did
    // it, 0 when there is no launcher.
    static int BringMainWndToFront();
};
