#pragma once

// Language texts on widgets and menus, through the process-wide language
// file (CResourceLangDatas.h). Each call does nothing when the library holds
// no language data.

#include "regcore/regcore_export.h"

#include <string>

class QMenu;
class QMenuBar;
class QWidget;

// Replaces the keys shown by `window` and all its descendant widgets by their
// texts in `section` (see CResourceLangWidgets::SetWinLangTextAllChildren).
REGCORE_API void SetWinLangXmlTextAllChildren(const std::string& section, QWidget* window);

// Replaces the captions of all entries of `menu` and its sub-menus.
REGCORE_API void SetMenuLangXmlTextAllChildren(const std::string& section, QMenu* menu);
REGCORE_API void SetMenuLangXmlTextAllChildren(const std::string& section, QMenuBar* menuBar);
