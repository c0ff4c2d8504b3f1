#pragma once

// A one-line edit for a whole number that is not negative.
//
// Accepts: the digits 0 to 9, at most GetDigits() of them (default 9, so
// every value fits 32 bits); nothing else, neither sign nor blank nor
// separator. A keystroke or a paste that would make the text anything else
// is refused with a beep and leaves the text as it was. An empty text is
// allowed while editing but has no value.

#include "uibase/ui/uibase_ui_export.h"

#include <QLineEdit>

#include <cstdint>

class UIBASE_UI_API CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // 1 to 9 digits; other counts are clamped to that range. A text that is
    // longer than the new count is cut.
    void SetDigits(int digits);
    [[nodiscard]] int GetDigits() const { return digits_; }

    // Shows `value`; 0 (text unchanged) when it is negative or has more
    // digits than allowed.
    int SetValue(int32_t value);
    // 1 and the value; 0 when the text is empty.
    int GetValue(int32_t& value) const;

private:
    int digits_ = 9;
};
