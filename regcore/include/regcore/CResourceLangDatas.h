#pragma once

// Texts of the language file "TL40LANG.xml" by section and key, and their
// replacement in windows and menus.
//
// The library owns one process-wide instance: it is created and the file is
// loaded when regcore is loaded into a process, and released when regcore is
// unloaded. The free functions LoadXmlResString (LoadXmlResString.h),
// SetWinLangXmlTextAllChildren and SetMenuLangXmlTextAllChildren
// (ui/LangWidgets.h) use that instance. Texts, sections and keys are 8-bit
// text in the system code page.

#include "regcore/regcore_export.h"

#include <cstddef>
#include <memory>
#include <string>

class CReadLangDatas;
class QMenu;
class QMenuBar;
class QWidget;

class REGCORE_API CResourceLangDatas {
public:
    // A looked-up text holds at most this many bytes after conversion.
    static constexpr std::size_t kMaxTextBytes = 1023;
    // Longer sections, keys and file paths are refused.
    static constexpr std::size_t kMaxNameChars = 1023;

    CResourceLangDatas();
    virtual ~CResourceLangDatas();
    CResourceLangDatas(const CResourceLangDatas&) = delete;
    CResourceLangDatas& operator=(const CResourceLangDatas&) = delete;

    // Finds the language file (application-data root, else installation
    // folder, else the bare name in the current folder) and loads it,
    // replacing what was loaded. 1 when loaded, also when there is no reader;
    // 0 when the reader reports an error (nothing is loaded then).
    int LoadDocumentDatas();

    // Releases the loaded file; 1, or 0 when the reader reports an error.
    int ReleaseDocumentDatas();

    // The text of `key` in `section`, or empty when the key is empty or
    // unknown, or no file is loaded. Characters the system code page cannot
    // show become "_"; the text is cut to kMaxTextBytes on a character
    // boundary.
    [[nodiscard]] std::string LoadResString(const std::string& section,
                                            const std::string& key) const;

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

    std::unique_ptr<CReadLangDatas> reader_;
};

// Releases the process-wide language file and loads it again, found anew
// from the current installation paths (after they changed, as in tests that
// switch installations). 1 when loaded, 0 when not. Not to be called while
// another thread looks texts up.
REGCORE_API int ReloadLangDatas();
