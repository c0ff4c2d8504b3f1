#pragma once

// A button that shows a colour: its whole face is painted in that colour
// (with the text, if any, in black or white, whichever reads better), for
// lists of colours and swatches. Clicking it emits clicked() like any
// button; the colour changes only through SetColor.

#include "uibase/ui/uibase_ui_export.h"

#include <QAbstractButton>
#include <QColor>

class UIBASE_UI_API CColorBtn : public QAbstractButton {
    Q_OBJECT

public:
    explicit CColorBtn(QWidget* parent = nullptr);

    // An invalid colour shows the window's background with a diagonal line.
    void SetColor(const QColor& color);
    [[nodiscard]] QColor GetColor() const { return color_; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
