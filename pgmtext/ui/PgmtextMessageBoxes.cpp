/*
 * Shows the library's warnings as modal Qt warning boxes, with the caption as the window title and
 * both texts converted from the system code page. PgmtextInstallMessageBoxes registers one static
 * sink with CPgmtextMessageSink.
 */
#include "pgmtext/ui/PgmtextMessageBoxes.h"

#include "pgmtext/CPgmtextMessageSink.h"

#include "platform/codepage.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace {

// Texts are in the system code page.
QString fromSystem(const std::string& text) {
    return QString::fromStdString(platform::codepage::toUtf8(text));
}

class MessageBoxSink final : public CPgmtextMessageSink {
public:
    void Warning(const std::string& text, const std::string& caption) override {
        // The box is owned by the top-level window of the active window, or has no parent when no
        // window is active.
        QWidget* owner = QApplication::activeWindow();
        if (owner != nullptr) owner = owner->window();
        QMessageBox box(QMessageBox::Warning, fromSystem(caption), fromSystem(text),
                        QMessageBox::Ok, owner);
        box.setObjectName(QStringLiteral("pgmtextWarning"));
        // Kept on top, raised and activated so a warning cannot end up hidden behind the window
        // that caused it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
        // exec() blocks until the box is closed, so Warning returns only after the user dismisses
        // it.
        box.exec();
    }
};

MessageBoxSink g_boxes;

}  // namespace

void PgmtextInstallMessageBoxes() {
    CPgmtextMessageSink::Install(&g_boxes);
}
