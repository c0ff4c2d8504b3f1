/*
 * Replaces widget and menu captions with translated text. Each existing caption is converted to
 * the system code page and looked up as a key in the given section of datas_. It is replaced only
 * when the lookup returns a non-empty string; empty or untranslated captions stay as they are.
 * Widget trees are walked through childWidgetsOf, so separate windows parented to a widget are
 * skipped. Menus are walked through their actions and sub-menus down to a fixed depth.
 * ShowErrorDialog shows a modal critical box with the module name and the message for an error
 * code.
 */
#include "regcore/ui/CResourceLangWidgets.h"

#include "LangQtText.h"
#include "regcore/CResourceLangDatas.h"
#include "xmltext/CReadLangDatas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QWidget>

namespace {

// Menus nest a few levels; the limit only stops a menu that contains itself.
constexpr int kMaxMenuDepth = 32;

}  // namespace

void CResourceLangWidgets::SetWinLangTextAllChildren(const std::string& section,
                                                     QWidget* window) const {
    // A null window ends the walk quietly; SetWinLangText needs a non-null window, and this check
    // is what keeps it from getting one here.
    if (window == nullptr) return;
    SetWinLangText(section, window);
    for (QWidget* child : regcore::ui::childWidgetsOf(window))
        SetWinLangTextAllChildren(section, child);
}

void CResourceLangWidgets::SetWinLangText(const std::string& section, QWidget* window) const {
    // Looks `current` up as a key; `apply` gets the text when there is one.
    const auto replace = [&](const QString& current, const auto& apply) {
        if (current.isEmpty()) return;
        // The caption itself is the lookup key, converted to the code page the language data is
        // keyed in; the result is converted back before it is applied.
        const std::string text = datas_.LoadResString(section, regcore::ui::toCodePage(current));
        if (!text.empty()) apply(regcore::ui::fromCodePage(text));
    };

    // Only a top-level window's title is translated; a child widget's windowTitle is left alone.
    if (window->isWindow())
        replace(window->windowTitle(), [&](const QString& t) { window->setWindowTitle(t); });

    // The casts are tried in order and only the first match applies, so besides its window title a
    // widget gets at most one kind of caption replaced.
    if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        replace(button->text(), [&](const QString& t) { button->setText(t); });
    } else if (auto* label = qobject_cast<QLabel*>(window)) {
        replace(label->text(), [&](const QString& t) { label->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(window)) {
        replace(group->title(), [&](const QString& t) { group->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(window)) {
        // Each tab is looked up on its own: a tab widget with three tabs makes three lookups, and
        // an untranslated tab keeps its text.
        for (int i = 0; i < tabs->count(); ++i)
            replace(tabs->tabText(i), [&](const QString& t) { tabs->setTabText(i, t); });
    }
}

void CResourceLangWidgets::SetMenuLangTextAllChildren(const std::string& section,
                                                      QMenu* menu) const {
    SetMenuLangTextRecursive(section, menu, 0);
}

void CResourceLangWidgets::SetMenuLangTextAllChildren(const std::string& section,
                                                      QMenuBar* menuBar) const {
    SetMenuLangTextRecursive(section, menuBar, 0);
}

void CResourceLangWidgets::SetMenuLangTextRecursive(const std::string& section, QWidget* menu,
                                                    int depth) const {
    // Depth starts at 0 for the top menu, so menus down to level 32 are translated and anything
    // deeper is skipped.
    if (menu == nullptr || depth > kMaxMenuDepth) return;
    const QList<QAction*> entries = menu->actions();
    for (int position = 0; position < entries.size(); ++position) {
        // The sub-menu is taken before the entry's caption is replaced; the recursion then
        // translates the sub-menu's own entries by their positions.
        QMenu* subMenu = entries[position]->menu();
        SetMenuLangText(section, menu, position);
        if (subMenu != nullptr) SetMenuLangTextRecursive(section, subMenu, depth + 1);
    }
}

void CResourceLangWidgets::SetMenuLangText(const std::string& section, QWidget* menu,
                                           int position) const {
    const QList<QAction*> entries = menu->actions();
    // An out-of-range position does nothing, so an index that no longer matches the menu's entries
    // is ignored.
    if (position < 0 || position >= entries.size()) return;
    QAction* entry = entries[position];
    // An unnamed entry (a separator, the pop-up of a context menu) keeps its
    // empty caption.
    if (entry->text().isEmpty()) return;
    const std::string text = datas_.LoadResString(section, regcore::ui::toCodePage(entry->text()));
    if (!text.empty()) entry->setText(regcore::ui::fromCodePage(text));
}

void CResourceLangWidgets::ShowErrorDialog(int code) const {
    // Without an application object no box can be shown, so the call does nothing.
    if (qApp == nullptr) return;
    QMessageBox box(QMessageBox::Critical, QString::fromUtf16(CReadLangDatas::GetModuleName()),
                    QString::fromUtf16(CReadLangDatas::GetErrorMessage(code)), QMessageBox::Ok,
                    QApplication::activeWindow());
    // show, raise and activateWindow bring the box to the front before exec() blocks in its own
    // event loop until OK is pressed.
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}
