#pragma once

// What the grid's in-place editor (CCaret) and the dialogs' field control
// (CTxtEdit) share on top of their pgmedit::FieldEditBuffer: the characters
// of typed or composed text in the system code page, the clipboard copy of
// the selection, and the edit menu.

#include "pgmedit/FieldEditBuffer.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace pgmedit::ui {

struct CodePageChar {
    std::string bytes;  // the character in the system code page
    bool held = true;   // false when the code page cannot hold the character
};

// The characters of `text` (a surrogate pair is one character), each in the
// system code page.
[[nodiscard]] std::vector<CodePageChar> codePageChars(const QString& text);

// Puts the buffer's selection on the clipboard; nothing without a selection.
void copySelection(const pgmedit::FieldEditBuffer& buffer);

// Pastes the clipboard's text into the buffer through its character rules;
// beeps once when a character was dropped or the code page cannot hold one.
void pasteClipboard(pgmedit::FieldEditBuffer& buffer);

// The edit menu (Cut, Copy, Paste, Delete, Select All) over `buffer`, owned
// by `owner` and named `name`: `paste` pastes the clipboard, `changed` runs
// after every other change of the buffer.
[[nodiscard]] QMenu* createEditMenu(QWidget* owner, pgmedit::FieldEditBuffer& buffer,
                                    const QString& name, std::function<void()> paste,
                                    std::function<void()> changed);

}  // namespace pgmedit::ui
