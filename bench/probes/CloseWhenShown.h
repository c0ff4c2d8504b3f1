#pragma once

// Ends a probe program as soon as its first dialog has been painted, so
// that a benchmark can time a program's start from launch to the dialog on
// the screen.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

class CloseWhenShown final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !closing_) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr) {
                closing_ = true;
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool closing_ = false;
};
