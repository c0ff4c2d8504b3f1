#include "regcore/LoadXmlResString.h"

// Placeholder until the language file reader lands.
std::string LoadXmlResString(const std::string&, const std::string& key) {
    (void)key;
    return {};
}
