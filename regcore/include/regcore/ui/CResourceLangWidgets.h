#pragma once

// The widget side of the language texts: replaces the keys that windows and
// menus show by their texts, looked up in a CResourceLangDatas. The free
// functions of LangWidgets.h use it on the process-wide texts.

#include "regcore/regcore_export.h"

#include <string>

class CResourceLangDatas;
class QMenu;
class QMenuBar;
class QWidget;

class REGCORE_API CResourceLangWidgets {
public:
    // `datas` must outlive this object.
    explicit CResourceLangWidgets(const CResourceLangDatas& datas) : datas_(datas) {}

    // Takes the text of `window` and of every descendant widget as a key and
    // replaces it by its text when the lookup gives one; depth first, in
    // child order. Window titles of top-level windows, button, label and
    // group-box captions and tab names are replaced. Separate windows
    // parented to these widgets (dialogs, pop-up menus) are not descended
    // into. A null window is ignored.
    void SetWinLangTextAllChildren(const std::string& section, QWidget* window) const;

    // Replaces the captions of all entries of the menu and of its sub-menus
    // by their texts. An entry with an empty caption is left as it is, and
    // its sub-menu is still processed. A null menu is ignored.
    void SetMenuLangTextAllChildren(const std::string& section, QMenu* menu) const;
    void SetMenuLangTextAllChildren(const std::string& section, QMenuBar* menuBar) const;

private:
    void SetWinLangText(const std::string& section, QWidget* window) const;
    void SetMenuLangText(const std::string& section, QWidget* menu, int position) const;
    void SetMenuLangTextRecursive(const std::string& section, QWidget* menu, int depth) const;
    // Shows the reader's message for `code` in a stop-icon box captioned with
    // the reader's name, owned by the active window.
    void ShowErrorDialog(int code) const;

    const CResourceLangDatas& datas_;
};
