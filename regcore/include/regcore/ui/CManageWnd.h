#pragma once

// Right-to-left layout of windows, for Arabic installations.

#include "regcore/regcore_export.h"

class QWidget;

class REGCORE_API CManageWnd {
public:
    virtual ~CManageWnd();

    // Lays `window` out right to left. A line or text edit instead keeps its
    // left-to-right layout and reads right to left: its text is aligned
    // right (and a text edit's paragraphs run right to left). Null is
    // ignored.
    static void ChangeLayOutRTL(QWidget* window);

    // The same for `window` and then, depth first in child order, every
    // descendant widget (separate windows parented to them excepted).
    static void ChangeLayOutRTLAllChildren(QWidget* window);
};
