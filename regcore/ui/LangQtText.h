#pragma once

// Helpers shared by the language and layout code on widgets.

#include <QList>
#include <QString>

#include <string>

class QWidget;

namespace regcore::ui {

// System code page text <-> QString.
[[nodiscard]] std::string toCodePage(const QString& text);
[[nodiscard]] QString fromCodePage(const std::string& text);

// The child widgets of `parent` that are part of its window, in child order;
// separate windows parented to it (dialogs, pop-up menus) are left out.
[[nodiscard]] QList<QWidget*> childWidgetsOf(const QWidget* parent);

}  // namespace regcore::ui
