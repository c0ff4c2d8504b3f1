/*
 * Holds a fixed-point rate as text that hasRateShape checks, and converts it with Parse and
 * Format, which work on the digit counts passed to them. The validator reads the current counts
 * from the edit on each change. lastValid_ keeps the value last set or read, so SetTrueValue can
 * show it again.
 */
#include "uibase/ui/CPerEdit.h"

#include "uibase/ui/UiBeep.h"

#include <QValidator>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The shape of a rate while it is typed: digits, one point, the counts.
bool hasRateShape(const QString& text, int integerDigits, int decimalDigits) {
    const qsizetype point = text.indexOf(u'.');
    // A point is refused when no decimals are allowed or when a second point follows. An empty
    // text passes, and so does a lone point when decimals are allowed.
    if (point >= 0 && (decimalDigits == 0 || text.indexOf(u'.', point + 1) >= 0)) return false;
    const qsizetype intCount = point >= 0 ? point : text.size();
    const qsizetype decCount = point >= 0 ? text.size() - point - 1 : 0;
    if (intCount > integerDigits || decCount > decimalDigits) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i != point && !isDigit(text[i])) return false;
    return true;
}

class RateValidator final : public QValidator {
public:
    explicit RateValidator(const CPerEdit* edit) : QValidator(nullptr), edit_(edit) {}

    State validate(QString& input, int&) const override {
        const int i = edit_->GetIntegerDigits();
        const int d = edit_->GetDecimalDigits();
        if (!hasRateShape(input, i, d)) return Invalid;
        // A shape-valid text that Parse rejects can only be "" or ".", and it stays editable as
        // Intermediate.
        return CPerEdit::Parse(input, i, d) ? Acceptable : Intermediate;
    }

private:
    const CPerEdit* edit_;
};

int32_t power10(int n) {
    int32_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

CPerEdit::CPerEdit(QWidget* parent) : QLineEdit(parent) {
    auto* validator = new RateValidator(this);
    validator->setParent(this);
    setValidator(validator);
    connect(this, &QLineEdit::inputRejected, this, [] { uibase::ui::Beep(); });
}

int CPerEdit::SetDigits(int integerDigits, int decimalDigits) {
    if (integerDigits < 0 || decimalDigits < 0 || integerDigits + decimalDigits > 9 ||
        integerDigits + decimalDigits == 0)
        return 0;
    integerDigits_ = integerDigits;
    decimalDigits_ = decimalDigits;
    // A remembered value that no longer fits is dropped: 123456 (12.3456) is lost when the counts
    // become 2 and 2, because Format then needs it below 10000.
    if (lastValid_ && !Format(*lastValid_, integerDigits_, decimalDigits_)) lastValid_.reset();
    if (!hasRateShape(text(), integerDigits_, decimalDigits_)) clear();
    return 1;
}

std::optional<int32_t> CPerEdit::Parse(const QString& text, int integerDigits, int decimalDigits) {
    if (!hasRateShape(text, integerDigits, decimalDigits)) return std::nullopt;
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point >= 0 ? text.left(point) : text;
    QString fraction = point >= 0 ? text.mid(point + 1) : QString();
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;  // "" or "."
    while (fraction.size() < decimalDigits) fraction += u'0';
    int32_t value = 0;
    for (const QChar c : whole + fraction) value = value * 10 + (c.unicode() - u'0');
    return value;
}

std::optional<QString> CPerEdit::Format(int32_t value, int integerDigits, int decimalDigits) {
    // Rejects a value with more digits than the two counts hold together. With 4 and 4, 85000
    // gives a quotient of 8 and a remainder of 5000, shown as "8.5000".
    if (value < 0 || value >= power10(integerDigits + decimalDigits)) return std::nullopt;
    const int32_t unit = power10(decimalDigits);
    QString text = QString::number(value / unit);
    if (decimalDigits > 0)
        text += u'.' + QString::number(value % unit).rightJustified(decimalDigits, u'0');
    return text;
}

int CPerEdit::SetPercent(int32_t value) {
    const auto text = Format(value, integerDigits_, decimalDigits_);
    if (!text) {
        lastValid_.reset();
        clear();
        return 0;
    }
    lastValid_ = value;
    setText(*text);
    return 1;
}

int CPerEdit::GetPercent(int32_t& value) {
    const auto parsed = Parse(text(), integerDigits_, decimalDigits_);
    if (!parsed) return 0;
    lastValid_ = *parsed;
    value = *parsed;
    return 1;
}

void CPerEdit::SetTrueValue() {
    if (!lastValid_) {
        clear();
        return;
    }
    setText(Format(*lastValid_, integerDigits_, decimalDigits_).value_or(QString()));
}
