#pragma once

// The range question of an import: all fields, or the base fields only.

#include "pgmtext/pgmtext_export.h"

#include <QDialog>

class QRadioButton;
class QPushButton;

class PGMTEXT_API CRangeDlg : public QDialog {
    Q_OBJECT
public:
    // `allOnly` 1 disables the base-fields choice.
    explicit CRangeDlg(int allOnly, QWidget* parent = nullptr);

    // 1 all fields, 0 base fields (valid after OK).
    [[nodiscard]] int GetRange() const { return range_; }

    static constexpr int kButtonWidth = 112;
    static constexpr int kButtonHeight = 32;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    QRadioButton* all_;
    QRadioButton* base_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int range_ = 1;
};
