/*
 * Converts between QString and system code page text by going through UTF-8 with
 * platform::codepage. Also lists the child widgets that belong to a widget's own window.
 */
#include "LangQtText.h"

#include "platform/codepage.h"

#include <QWidget>

namespace regcore::ui {

std::string toCodePage(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return platform::codepage::fromUtf8(std::string_view(utf8.constData(), utf8.size()));
}

QString fromCodePage(const std::string& text) {
    const std::string utf8 = platform::codepage::toUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QList<QWidget*> childWidgetsOf(const QWidget* parent) {
    QList<QWidget*> widgets;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isWindow() is true for dialogs and pop-ups parented here, so they stay out of any walk
        // built on this list.
        if (widget != nullptr && !widget->isWindow()) widgets.append(widget);
    }
    return widgets;
}

}  // namespace regcore::ui
