#pragma once

// How the editor speaks to the user: one place that beeps (tests count the
// beeps) and message boxes that carry the editor's caption as their title.

#include <QString>

class QWidget;

namespace pgmedit::ui {

// The title of every message box; start-up sets it to the full caption.
void setMessageCaption(const QString& caption);
[[nodiscard]] QString messageCaption();

// The default beep.
void beep();
[[nodiscard]] int beepCount();

// Beep, then an OK box with the text of string `stringId`.
void showStringMessage(QWidget* parent, int stringId);
// An OK box with `text`, without a beep.
void showMessage(QWidget* parent, const QString& text);

}  // namespace pgmedit::ui
