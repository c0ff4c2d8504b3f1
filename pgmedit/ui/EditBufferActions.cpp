/*
 * Turns typed, pasted or composed text into system code page bytes one character at a time, and
 * moves the buffer's selection to and from the clipboard as UTF-16. The edit menu's actions are
 * lambdas holding a reference to the buffer, so the buffer must outlive the menu. `changed` runs
 * after Cut, Delete and Select All, while Paste runs only the caller's `paste`.
 */
#include "EditBufferActions.h"

#include "Messages.h"

#include "platform/codepage.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <string_view>

namespace pgmedit::ui {

std::vector<CodePageChar> codePageChars(const QString& text) {
    std::vector<CodePageChar> chars;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate takes the next unit with it only when one follows, so a lone high
        // surrogate at the end is a single one-unit character; "a😀" gives two entries.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const std::u16string unit(reinterpret_cast<const char16_t*>(text.constData() + i),
                                  static_cast<std::size_t>(n));
        i += n;
        std::string bytes = platform::codepage::fromUtf16(unit);
        // A character the code page cannot hold does not round-trip.
        const bool held = platform::codepage::toUtf16(bytes) == unit;
        chars.push_back({std::move(bytes), held});
    }
    return chars;
}

void copySelection(const pgmedit::FieldEditBuffer& buffer) {
    if (!buffer.hasSelection()) return;
    const auto a = static_cast<std::size_t>(buffer.selectionStart());
    // Positions are byte offsets into the buffer's text: a selection from 2 to 5 copies the 3
    // bytes at 2, 3 and 4.
    const auto n = static_cast<std::size_t>(buffer.selectionEnd()) - a;
    QApplication::clipboard()->setText(QString::fromStdU16String(
        platform::codepage::toUtf16(std::string_view(buffer.text()).substr(a, n))));
}

void pasteClipboard(pgmedit::FieldEditBuffer& buffer) {
    const std::u16string text = QApplication::clipboard()->text().toStdU16String();
    const std::string bytes = platform::codepage::fromUtf16(text);
    // A single beep covers both a paste the buffer refused and a clipboard text that lost
    // characters in conversion.
    const bool whole = platform::codepage::toUtf16(bytes) == text;
    if (!buffer.paste(bytes) || !whole) beep();
}

QMenu* createEditMenu(QWidget* owner, pgmedit::FieldEditBuffer& buffer, const QString& name,
                      std::function<void()> paste, std::function<void()> changed) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(name);
    // Enabled states are taken once, when the menu is built, from the buffer and clipboard as they
    // are then.
    const bool selected = buffer.hasSelection();
    menu->addAction(QStringLiteral("Cut"), owner,
                    [&buffer, changed] {
                        copySelection(buffer);
                        buffer.deleteForward();
                        changed();
                    })
        ->setEnabled(selected);
    menu->addAction(QStringLiteral("Copy"), owner, [&buffer] { copySelection(buffer); })
        ->setEnabled(selected);
    menu->addAction(QStringLiteral("Paste"), owner, std::move(paste))
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu->addAction(QStringLiteral("Delete"), owner,
                    [&buffer, changed] {
                        buffer.deleteForward();
                        changed();
                    })
        ->setEnabled(selected);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select All"), owner,
                    [&buffer, changed] {
                        buffer.selectAll();
                        changed();
                    })
        ->setEnabled(!buffer.text().empty());
    return menu;
}

}  // namespace pgmedit::ui
