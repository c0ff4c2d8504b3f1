/*
 * Restricts the edit to digit strings through a validator that reads digits_ by reference, so
 * SetDigits changes the limit at once; SetValue and GetValue convert between that text and an
 * int32_t.
 */
#include "uibase/ui/CNumEdit.h"

#include "uibase/ui/UiBeep.h"

#include <QValidator>

#include <algorithm>

namespace {

class DigitsValidator final : public QValidator {
public:
    DigitsValidator(const int& digits, QObject* parent) : QValidator(parent), digits_(digits) {}

    State validate(QString& input, int&) const override {
        if (input.size() > digits_) return Invalid;
        for (const QChar c : input)
            if (c < u'0' || c > u'9') return Invalid;
        // An empty text is Intermediate, so it may stay while editing, but GetValue then returns
        // 0.
        return input.isEmpty() ? Intermediate : Acceptable;
    }

private:
    const int& digits_;
};

}  // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new DigitsValidator(digits_, this));
    connect(this, &QLineEdit::inputRejected, this, [] { uibase::ui::Beep(); });
}

void CNumEdit::SetDigits(int digits) {
    digits_ = std::clamp(digits, 1, 9);
    // Cuts from the right: "12345" with 3 digits becomes "123".
    if (text().size() > digits_) setText(text().left(digits_));
}

int CNumEdit::SetValue(int32_t value) {
    if (value < 0) return 0;
    const QString digits = QString::number(value);
    if (digits.size() > digits_) return 0;
    setText(digits);
    return 1;
}

int CNumEdit::GetValue(int32_t& value) const {
    bool ok = false;
    const int32_t read = text().toInt(&ok);
    if (!ok || text().isEmpty()) return 0;
    value = read;
    return 1;
}
