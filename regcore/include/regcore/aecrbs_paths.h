#pragma once

// Installation paths, data folders, registry values and path primitives.
//
// All strings are 8-bit text in the system code page, in zero-terminated
// buffers that the caller provides; a path buffer holds 260 characters unless
// a function says otherwise. Results are 1 for success and 0 for failure.
// The registry root is "SOFTWARE\Orven\ECRTL40\SYSTEM" in both hives; a
// sub-key argument is a suffix appended to it as it is ("\\PGMEDIT"), null or
// empty for the root itself.

#include "regcore/regcore_export.h"

#include <stdint.h>

// Characters of a path buffer, the terminator included (MAX_PATH).
enum { AECRBS_MAX_PATH = 260 };
// Characters of each buffer of AecrbsGetDesktopRegister, the terminator
// included: a stored value is at most three characters ("%03d").
enum { AECRBS_DESKTOP_VALUE_SIZE = 4 };

// --- Registry ---------------------------------------------------------------

// 1 when the user-hive key exists.
REGCORE_C_API int AecrbsCheckRegistryCurrentUserSystemKey(const char* subKey);

// Always 1. `out` holds the REG_SZ value, or is empty when the key or value is
// missing, has another type, or does not fit `size` bytes with its terminator.
REGCORE_C_API int AecrbsGetRegistryCurrentUserSystemString(const char* subKey, char* out,
                                                           uint32_t size, const char* name);
// Always 1. `*out` is the REG_DWORD value, or 0 when missing or of another type.
REGCORE_C_API int AecrbsGetRegistryCurrentUserSystemValueDW(const char* subKey, uint32_t* out,
                                                            const char* name);
// 1 when a REG_DWORD value was read into `*out`; 0 otherwise, `*out` untouched.
REGCORE_C_API int AecrbsGetRegistryCurrentUserSystemValueDWEx(const char* subKey, uint32_t* out,
                                                              const char* name);

REGCORE_C_API int AecrbsGetRegistryLocalMachineSystemString(const char* subKey, char* out,
                                                            uint32_t size, const char* name);
REGCORE_C_API int AecrbsGetRegistryLocalMachineSystemValueDW(const char* subKey, uint32_t* out,
                                                             const char* name);
REGCORE_C_API int AecrbsGetRegistryLocalMachineSystemValueDWEx(const char* subKey, uint32_t* out,
                                                               const char* name);

// Write a REG_SZ / REG_DWORD in the user hive, creating the key. 1 or 0.
REGCORE_C_API int AecrbsSetRegistryCurrentUserSystemString(const char* subKey, const char* name,
                                                           const char* value);
REGCORE_C_API int AecrbsSetRegistryCurrentUserSystemValueDW(const char* subKey, const char* name,
                                                            const uint32_t* value);

// The active branch, store and register ("CURRENTBRANCH", "CURRENTSTORE",
// "CURRENTREGISTER") into three buffers of AECRBS_DESKTOP_VALUE_SIZE; an empty,
// missing or overlong (over three characters) value reads as "999". Always 1.
REGCORE_C_API int AecrbsGetDesktopRegister(char* branch, char* store, char* reg);

// Writes the three values in that order, stopping at the first failure; 1
// only when all three were written.
REGCORE_C_API int AecrbsSetDesktopRegister(const char* branch, const char* store, const char* reg);

// --- Installation and data paths (output buffers of 260 characters) --------

REGCORE_C_API int AecrbsGetTL40InstallPath(char* out);
REGCORE_C_API int AecrbsGetTL40RegisterPath(char* out);
REGCORE_C_API int AecrbsGetTL40KivPath(char* out);
REGCORE_C_API int AecrbsGetTL40SystemPath(char* out);
REGCORE_C_API int AecrbsGetTL40TemplatePath(char* out);
// Common application data + AppDataPath, ending in a separator.
REGCORE_C_API int AecrbsGetTL40AppDataRootPath(char* out);
// The data folder of the user mode, no trailing separator.
REGCORE_C_API int AecrbsGetTL40AppDataFolder(char* out);
// "DATABASEPATH" of the system INI unchanged, else data folder + DataBasePath + separator.
REGCORE_C_API int AecrbsGetTL40DataBasePath(char* out);
// Data folder + TempPath + separator.
REGCORE_C_API int AecrbsGetTL40TempPath(char* out);
REGCORE_C_API int AecrbsGetTL40UserDataFolder(char* out);
// Documents + "Orven/ECRTL40/BACKUPDB"; 0 and an empty output when that does
// not fit 260 characters.
REGCORE_C_API int AecrbsGetTL40BackUpDefaultFolder(char* out);
// "USERMODE" of the system INI as decimal text like atoi (0 when missing or
// not a number); always 1.
REGCORE_C_API int AecrbsGetTL40UserMode(uint32_t* out);

// --- Path primitives ---------------------------------------------------------

// Appends `element` by the path-append rule; always 1. The caller's buffer
// must have room for the result (260 characters).
REGCORE_C_API int AecrbsAddPath(char* path, const char* element);
// 1 when anything of that name exists.
REGCORE_C_API int AecrbsCheckDirectory(const char* path);
// Creates the folder with its parents, each new one open to everyone. The
// path holds at most 255 characters, not counting one trailing "\\" and then
// one trailing "/"; 1 also when it exists or is null or empty.
REGCORE_C_API int AecrbsMakeDirectory(const char* path);
// The same, and opens the final folder to everyone even when it existed.
REGCORE_C_API int AecrbsMakeDirectoryEx(const char* path);
// The suite temporary folder (created when missing), else the system one;
// 0 and an empty output when the suite folder cannot be created or neither
// folder can be named.
REGCORE_C_API int AecrbsGetTempPath(char* out);
REGCORE_C_API int AecrbsMakeTempFile(char* out, const char* prefix, const char* suffix);
// Creates a new empty file "<folder><prefix><MMDDhhmmss><0000-9998><suffix>";
// `useSystemFolder` 1 takes the system temporary folder. 0 and an empty
// output when the folder is unavailable or every name is taken.
REGCORE_C_API int AecrbsMakeTempFileEx(char* out, const char* prefix, const char* suffix,
                                       int useSystemFolder);
