/*
 * Keeps the edit's text within the program-file rules by running every change through
 * IsAcceptable. IsAcceptable converts the text to the system code page to count its bytes and to
 * check that each character survives the round trip. The accessors convert between that code page
 * and the edit's Unicode text.
 */
#include "uibase/ui/CEcrEdit.h"

#include "uibase/ui/UiBeep.h"

#include "platform/codepage.h"

#include <QValidator>

#include <algorithm>

namespace {

class EcrTextValidator final : public QValidator {
public:
    EcrTextValidator(const int& maxBytes, QObject* parent)
        : QValidator(parent), maxBytes_(maxBytes) {}

    State validate(QString& input, int&) const override {
        // Returns only Acceptable or Invalid, never Intermediate, so every refused change raises
        // inputRejected and beeps.
        return CEcrEdit::IsAcceptable(input, maxBytes_) ? Acceptable : Invalid;
    }

private:
    // A reference to the edit's maxBytes_, so a later SetMaxBytes takes effect without replacing
    // the validator.
    const int& maxBytes_;
};

}  // namespace

CEcrEdit::CEcrEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new EcrTextValidator(maxBytes_, this));
    connect(this, &QLineEdit::inputRejected, this, [] { uibase::ui::Beep(); });
}

void CEcrEdit::SetMaxBytes(int bytes) {
    maxBytes_ = std::max(bytes, 1);
    QString shown = text();
    while (!shown.isEmpty() && !IsAcceptable(shown, maxBytes_)) shown.chop(1);
    if (shown != text()) setText(shown);
}

bool CEcrEdit::IsAcceptable(const QString& text, int maxBytes) {
    for (const QChar c : text)
        if (c == u',' || c == u'"' || c.category() == QChar::Other_Control) return false;
    const std::string utf8 = text.toStdString();
    const std::string bytes = platform::codepage::fromUtf8(utf8);
    if (static_cast<int>(bytes.size()) > maxBytes) return false;
    // A character the code page cannot show comes back changed.
    return platform::codepage::toUtf8(bytes) == utf8;
}

std::string CEcrEdit::GetEcrText() const {
    return platform::codepage::fromUtf8(text().toStdString());
}

int CEcrEdit::SetEcrText(const std::string& text) {
    const QString shown = QString::fromStdString(platform::codepage::toUtf8(text));
    if (!IsAcceptable(shown, maxBytes_)) return 0;
    setText(shown);
    return 1;
}
