#pragma once

// The header row: one button per field, captioned with the field's name
// fitted to its width, kept exactly over its column as the grid scrolls.

#include "CLabelWnd.h"

class CPgmeditDoc;
namespace pgmedit {
class GridLayout;
}

class CFieldWnd : public CLabelWnd {
    Q_OBJECT

public:
    static constexpr int kCtrlId = 32017;
    static constexpr int kFirstButtonId = 500;

    explicit CFieldWnd(QWidget* parent = nullptr);

    // One button per field, captions from the document.
    void CreateButtons(const CPgmeditDoc& doc);
    // Lays the buttons out for the grid's current metrics and scroll position.
    void Relayout(const pgmedit::GridLayout& layout);
    void FitToGrid(const QRect& gridClient) override;

    // The caption of a field: its name cut or padded to `width` bytes (a
    // double-byte character cut in half becomes a blank), then one blank.
    [[nodiscard]] static std::string Caption(const std::string& name, int width);
};
