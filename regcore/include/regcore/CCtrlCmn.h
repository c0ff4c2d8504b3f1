#pragma once

// INI access with the library's conventions, comma-separated lists of numbers
// and strings, and folder checks. The class has no data; create an instance
// wherever one is needed.
//
// INI paths are string objects, sections and keys C strings. Every INI read
// treats a missing file like an empty one; every member reports failure only
// through its result (1 success, 0 failure).

#include "regcore/regcore_export.h"

#include <cstdint>
#include <string>
#include <vector>

class REGCORE_API CCtrlCmn {
public:
    CCtrlCmn() = default;
    virtual ~CCtrlCmn();

    // --- INI files ---------------------------------------------------------

    // Empties `out`, then reads the value (at most 2047 characters). 1 when
    // the value is present and not empty; 0 when it is missing or empty, and
    // also for a null section or key.
    int GetIniFileString(const std::string& ini, const char* section, const char* key,
                         std::string& out);
    // `*out` = 0, then the value converted like atoi when GetIniFileString
    // succeeds (result 1); else 0. A null `out` gives 0.
    int GetIniFileValue(const std::string& ini, const char* section, const char* key, int* out);
    // Writes the value, creating file and section. 1 on success; 0 when the
    // file cannot be written or an argument is null (deleting is
    // DelScrOrKeyIniFile's job).
    int SetIniFileString(const std::string& ini, const char* section, const char* key,
                         const char* value);
    // Writes the integer as "%d".
    int SetIniFileValue(const std::string& ini, const char* section, const char* key, int value);
    // Deletes the key, or the whole section when `key` is null. 1 on success.
    int DelScrOrKeyIniFile(const std::string& ini, const char* section, const char* key);
    // Empties `list`, then adds the section's key names in file order,
    // skipping empty names. Names are read in a buffer that grows from 2048
    // up to 102400 bytes while the list does not fit; what does not fit in
    // 102400 bytes is cut. 1, or 0 when no buffer could be allocated (the
    // list is then empty).
    int GetIniFileKeyList(const std::string& ini, const char* section,
                          std::vector<std::string>& list);

    // --- Comma-separated lists -----------------------------------------------

    // Appends `str` (nothing for null) and then "," when `comma` is non-zero.
    void CmbCSVAddStr(const char* str, std::string& target, int comma);
    // Appends the number as "%d", then "," when `comma` is non-zero.
    void CmbCSVAddVal(int value, std::string& target, int comma);
    // The values as signed "%d" joined by "," (empty for an empty or null
    // array).
    void CmbCSVDWord(const std::vector<uint32_t>* values, std::string& out);
    void CmbCSVWord(const std::vector<uint16_t>* values, std::string& out);

    // Empties `out` and splits `text` at every occurrence of `separator`, no
    // quoting: there is always at least one element, an empty text gives one
    // empty element and a trailing separator a trailing empty element. A null
    // text counts as empty; a null or empty separator does not split.
    void DivideString(const char* text, const char* separator, std::vector<std::string>& out);
    void DivCSVString(const char* text, std::vector<std::string>& out);
    // DivCSVString, each element converted like atoi.
    void DivCSVDWord(const char* text, std::vector<uint32_t>& out);
    // The same, each value truncated to 16 bits.
    void DivCSVWord(const char* text, std::vector<uint16_t>& out);

    // 1 when the value occurs in the array (0 for a null array).
    int ChechValInArray(const std::vector<uint32_t>* values, unsigned long value);
    int ChechValInArray(const std::vector<uint16_t>* values, unsigned short value);

    // --- Files and folders ---------------------------------------------------

    // Drops trailing separators ("\\" or "/"; a lone "/" stays) and answers 1
    // when the rest is an existing folder.
    int CheckExistDir(const char* path);
    // Creates every missing folder along the path. The root ("/", or a drive
    // such as "C:\\") is never created; a relative path is created from its
    // first element on. No access rights are set. 1 on success; 0 when a
    // creation fails or the path is null or empty.
    int CreateOneDir(const char* path);
    // `out` = the path up to, not including, its last separator ("\\" or
    // "/"); empty when there is none. 1 when `out` is not empty.
    int GetFolderFromFullPath(const char* path, std::string& out);
    // When `file` is not empty and exists (relative names resolve against the
    // current folder), `out` is the current folder; otherwise the folder of
    // the running executable. 1, or 0 when that folder cannot be obtained.
    int GetExistFilePath(const char* file, std::string& out);
};
