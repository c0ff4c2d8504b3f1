#pragma once

// Texts of the language file "TL40LANG.xml", looked up by section and key.

#include "regcore/regcore_export.h"

#include <string>

// The text of `key` in `section` (system code page, at most 1023 bytes), or
// an empty string when the key is empty or unknown or the file is not loaded.
REGCORE_API std::string LoadXmlResString(const std::string& section, const std::string& key);
