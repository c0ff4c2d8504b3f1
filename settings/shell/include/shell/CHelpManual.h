#pragma once

// The tools manual behind the Help button and F1. The component that opens
// the manual installs an implementation; until then Help does nothing.

class QWidget;

class CHelpManual {
public:
    virtual ~CHelpManual() = default;
    // Opens the tools manual for the dialog `window`.
    virtual void ShowHelpToolManual(QWidget* window) = 0;

    // Installs the manual (null removes it); it must outlive its
    // installation.
    static void Install(CHelpManual* manual);
    // Opens the manual through the installed implementation: 1, or 0 when
    // none is installed.
    static int Show(QWidget* window);
};
