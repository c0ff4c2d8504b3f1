#pragma once

// The tools manual behind the Help button and F1: the suite's manual
// (CTL40hlp), unless another implementation is installed in its place.

class QWidget;

class CHelpManual {
public:
    virtual ~CHelpManual() = default;
    // Opens the tools manual for the dialog `window`.
    virtual void ShowHelpToolManual(QWidget* window) = 0;

    // Installs the manual (null removes it); it must outlive its
    // installation.
    static void Install(CHelpManual* manual);
    // Opens the manual through the installed implementation, else through
    // CTL40hlp: 1, or 0 when the manual could not be opened (the user has
    // then been told).
    static int Show(QWidget* window);
};
