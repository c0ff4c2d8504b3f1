#pragma once

// A one-line edit for a text that goes into a program file.
//
// Accepts: any character the system code page can show, except the comma,
// the double quotation mark and control characters (a program file keeps
// its values in double quotes between commas); at most GetMaxBytes() bytes
// of system code-page text (a double-byte character counts two). A
// keystroke or a paste that breaks one of these rules is refused with a
// beep and leaves the text as it was.

#include "uibase/ui/uibase_ui_export.h"

#include <QLineEdit>

#include <string>

class UIBASE_UI_API CEcrEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CEcrEdit(QWidget* parent = nullptr);

    // The field's width in bytes (at least 1). A longer text is cut.
    void SetMaxBytes(int bytes);
    [[nodiscard]] int GetMaxBytes() const { return maxBytes_; }

    // The text in the system code page.
    [[nodiscard]] std::string GetEcrText() const;
    // Shows a system code-page text; 0 (text unchanged) when it breaks the
    // rules above.
    int SetEcrText(const std::string& text);

    // True when `text` may stand in an edit of `maxBytes` bytes.
    [[nodiscard]] static bool IsAcceptable(const QString& text, int maxBytes);

private:
    int maxBytes_ = 255;
};
