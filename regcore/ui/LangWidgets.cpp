/*
 * Translates a widget tree or a menu with the process's shared language data. Each call takes a
 * SharedLangDatas and, when it holds data, wraps it in a temporary CResourceLangWidgets for that
 * one walk.
 */
#include "regcore/ui/LangWidgets.h"

#include "lang/ProcessLangDatas.h"
#include "regcore/ui/CResourceLangWidgets.h"

void SetWinLangXmlTextAllChildren(const std::string& section, QWidget* window) {
    const regcore::lang::SharedLangDatas datas;
    // With no language data loaded the call does nothing and every caption stays unchanged.
    if (datas.get() != nullptr)
        CResourceLangWidgets(*datas.get()).SetWinLangTextAllChildren(section, window);
}

void SetMenuLangXmlTextAllChildren(const std::string& section, QMenu* menu) {
    const regcore::lang::SharedLangDatas datas;
    if (datas.get() != nullptr)
        CResourceLangWidgets(*datas.get()).SetMenuLangTextAllChildren(section, menu);
}

void SetMenuLangXmlTextAllChildren(const std::string& section, QMenuBar* menuBar) {
    const regcore::lang::SharedLangDatas datas;
    if (datas.get() != nullptr)
        CResourceLangWidgets(*datas.get()).SetMenuLangTextAllChildren(section, menuBar);
}
