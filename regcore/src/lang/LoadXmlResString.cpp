#include "regcore/LoadXmlResString.h"

#include "lang/ProcessLangDatas.h"

std::string LoadXmlResString(const std::string& section, const std::string& key) {
    // An empty key never reaches the file.
    if (key.empty()) return {};
    const regcore::lang::SharedLangDatas datas;
    return datas.get() ? datas.get()->LoadResString(section, key) : std::string();
}
