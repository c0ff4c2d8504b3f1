#pragma once

// Small edits of zero-terminated 8-bit texts in place, as the dialogs apply
// them to text items read from a program file. Both work on the bytes of the
// system code page: a blank or a double quote is one byte 0x20 or 0x22,
// which never occurs inside a double-byte character of the code pages the
// suite supports.

#include "uibase/ui/uibase_ui_export.h"

#include <string>

// Removes every blank (' ') from `text`; returns the new length. Null gives
// 0.
UIBASE_UI_API int DeleteSpace(char* text);
UIBASE_UI_API void DeleteSpace(std::string& text);

// Removes every double quotation mark from `text`; returns the new length.
// Null gives 0.
UIBASE_UI_API int DeleteDoubleQuotation(char* text);
UIBASE_UI_API void DeleteDoubleQuotation(std::string& text);
