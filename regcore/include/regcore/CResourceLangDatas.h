#pragma once

// Texts of the language file "TL40LANG.xml" by section and key.
//
// The library owns one process-wide instance: it is created and the file is
// loaded when regcore is loaded into a process, and released when regcore is
// unloaded. The free functions LoadXmlResString (LoadXmlResString.h),
// SetWinLangXmlTextAllChildren and SetMenuLangXmlTextAllChildren
// (ui/LangWidgets.h) use that instance. Texts, sections and keys are 8-bit
// text in the system code page. Replacing keys by texts in windows and menus
// is the widget side's work (ui/CResourceLangWidgets.h); this class needs no
// window system.

#include "regcore/regcore_export.h"

#include <cstddef>
#include <memory>
#include <string>

class CReadLangDatas;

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
    // folder; never a name relative to the current folder) and loads it,
    // replacing what was loaded. 1 when loaded, also when there is no reader;
    // 0 when neither folder is known or the reader reports an error (nothing
    // is loaded then).
    int LoadDocumentDatas();

    // Releases the loaded file; 1, or 0 when the reader reports an error.
    int ReleaseDocumentDatas();

    // The text of `key` in `section`, or empty when the key is empty or
    // unknown, or no file is loaded. Characters the system code page cannot
    // show become "_"; the text is cut to kMaxTextBytes on a character
    // boundary.
    [[nodiscard]] std::string LoadResString(const std::string& section,
                                            const std::string& key) const;

private:
    std::unique_ptr<CReadLangDatas> reader_;
};

// Releases the process-wide language file and loads it again, found anew
// from the current installation paths (after they changed, as in tests that
// switch installations). 1 when loaded, 0 when not. Not to be called while
// another thread looks texts up.
REGCORE_API int ReloadLangDatas();
