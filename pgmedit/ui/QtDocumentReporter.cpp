/*
 * Reports document problems as warning boxes over `parent_`: string-ID messages go through
 * showStringMessage and so beep first, while file errors build a sentence naming the path and show
 * it without a beep.
 */
#include "QtDocumentReporter.h"

#include "Messages.h"

namespace pgmedit::ui {

void QtDocumentReporter::message(int stringId) {
    showStringMessage(parent_, stringId);
}

void QtDocumentReporter::fileError(const std::string& path, FileStep step) {
    const QString file = QString::fromStdString(path);
    // A step outside these three cases shows nothing.
    switch (step) {
        case FileStep::Open:
            showMessage(parent_, QStringLiteral("Cannot open the file %1.").arg(file));
            break;
        case FileStep::Locked:
            showMessage(parent_,
                        QStringLiteral("The file %1 is being edited in another window.").arg(file));
            break;
        case FileStep::Save:
            showMessage(parent_, QStringLiteral("Cannot save the file %1.").arg(file));
            break;
    }
}

}  // namespace pgmedit::ui
