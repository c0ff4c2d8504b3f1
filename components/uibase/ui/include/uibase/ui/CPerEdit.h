#pragma once

// A one-line edit for a percentage with a fixed number of decimals, kept as
// a whole number of the smallest unit (with 4 decimals, 8.5 % is 85000).
//
// Accepts: digits and at most one decimal point ("."), with at most
// `integerDigits` digits before the point and `decimalDigits` after it (set
// by SetDigits; 4 and 4 unless changed). Nothing else: no sign, blank,
// letter or second point. A keystroke or a paste that would break these
// rules is refused with a beep and leaves the text as it was.
//
// While editing the text may be empty or a lone point; such a text has no
// value (GetPercent fails). "12", "12." and "12.5" are 12, 12 and 12.5.

#include "uibase/ui/uibase_ui_export.h"

#include <QLineEdit>

#include <cstdint>
#include <optional>

class UIBASE_UI_API CPerEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CPerEdit(QWidget* parent = nullptr);

    // Digits before and after the point; each 0 to 9 and together at most 9,
    // so that every value fits 32 bits (0 decimals: no point at all).
    // Returns 0 (nothing changed) for other counts. A text that no longer
    // fits the new counts is cleared, and so is a last valid value that
    // does not.
    int SetDigits(int integerDigits, int decimalDigits);
    [[nodiscard]] int GetIntegerDigits() const { return integerDigits_; }
    [[nodiscard]] int GetDecimalDigits() const { return decimalDigits_; }

    // Shows `value` (in units of the last decimal) with all its decimals,
    // "8.0000" for 80000, and remembers it as the last valid value. A value
    // that is negative or too large for the digits is not shown: the edit is
    // emptied, there is then no last valid value, and the result is 0.
    int SetPercent(int32_t value);

    // 1 and the value of the text; 0 (value untouched) when the text is
    // empty, a lone point or otherwise not a rate. A value taken becomes the
    // last valid value.
    int GetPercent(int32_t& value);

    // Shows the last valid value again (empty when there is none).
    void SetTrueValue();

    // The value of `text` under these digit rules, or nothing.
    [[nodiscard]] static std::optional<int32_t> Parse(const QString& text, int integerDigits,
                                                      int decimalDigits);
    // The text of `value` under these digit rules, or nothing.
    [[nodiscard]] static std::optional<QString> Format(int32_t value, int integerDigits,
                                                       int decimalDigits);

private:
    int integerDigits_ = 4;
    int decimalDigits_ = 4;
    std::optional<int32_t> lastValid_;
};
