/*
 * Sends every beep through one counter and shows warning boxes titled with the stored caption or,
 * when none is set, the application title string.
 */
#include "Messages.h"

#include "pgmedit/EditorStrings.h"

#include <QApplication>
#include <QMessageBox>

namespace pgmedit::ui {

namespace {
QString g_caption;
int g_beeps = 0;
}  // namespace

void setMessageCaption(const QString& caption) {
    g_caption = caption;
}

QString messageCaption() {
    // An empty stored caption falls back to the title string.
    return g_caption.isEmpty() ? QString::fromLatin1(EditorString(kIdsAppTitle)) : g_caption;
}

void beep() {
    // Counted before sounding, so the count includes every call.
    ++g_beeps;
    QApplication::beep();
}

int beepCount() {
    return g_beeps;
}

void showStringMessage(QWidget* parent, int stringId) {
    beep();
    showMessage(parent, QString::fromLatin1(EditorString(stringId)));
}

void showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, messageCaption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("editorMessage"));
    // Modal: returns only after the box is closed.
    box.exec();
}

}  // namespace pgmedit::ui
