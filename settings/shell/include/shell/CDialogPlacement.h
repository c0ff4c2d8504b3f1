#pragma once

// The stored placement of a main dialog in the per-user registry, under
// <profile root>\<section>, as nine integer values: "showCmd",
// "ptMinPosition.x", "ptMinPosition.y", "ptMaxPosition.x",
// "ptMaxPosition.y", "rcNormalPosition.left", "rcNormalPosition.top",
// "rcNormalPosition.right", "rcNormalPosition.bottom". The normal rectangle
// is the window's client area on the screen; the minimised and maximised
// positions have no meaning here and are stored as 0.

#include <QRect>

#include <string>

class QWidget;

class CDialogPlacement {
public:
    struct Stored {
        int showCmd = 0;
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        QRect normal;  // from left, top, right, bottom (right and bottom exclusive)
    };

    // Writes the placement of `dialog`: "showCmd" 1 when it is visible,
    // else 0. False when the registry cannot be written.
    static bool Save(const QWidget* dialog, const std::string& profileRoot,
                     const std::string& section);

    // Reads the nine values (a missing one reads as 0).
    [[nodiscard]] static Stored Read(const std::string& profileRoot, const std::string& section);

    // Applies the stored placement to `dialog`. Nothing is applied (false)
    // when the stored rectangle or the dialog's current size is not of
    // positive width and height. A dialog of fixed size keeps its size at the
    // stored top-left corner.
    static bool Load(QWidget* dialog, const std::string& profileRoot, const std::string& section);
};
