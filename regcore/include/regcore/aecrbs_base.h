#pragma once

// Base services for outside callers and the database API: named argument
// lists, code and strict number parsing, date strings, double-byte aware
// trimming, file and folder operations, memory and module wrappers.
// 8-bit strings in the system code page; 1 for success, 0 for failure unless
// a function says otherwise. Paths are at most 255 characters.

#include "regcore/regcore_export.h"

#include <stddef.h>

// --- Argument lists ----------------------------------------------------------

// One entry of an argument list; name and value are owned by the list.
typedef struct AecrbsArg {
    struct AecrbsArg* next;
    char* name;
    char* value;
} AecrbsArg;

typedef struct AecrbsArgList AecrbsArgList;  // opaque
typedef struct AecrbsAPC AecrbsAPC;          // opaque 8-byte block of two zeroed words

REGCORE_C_API AecrbsArgList* AecrbsCreateARGR(int kind);
REGCORE_C_API int AecrbsDeleteARGR(AecrbsArgList* list);
REGCORE_C_API int AecrbsResetArgs(AecrbsArgList* list);
REGCORE_C_API int AecrbsSetArgByString(AecrbsArgList* list, const char* name, const char* value);
REGCORE_C_API int AecrbsSetArgByInteger(AecrbsArgList* list, const char* name, int value);
REGCORE_C_API int AecrbsSetArgNull(AecrbsArgList* list, const char* name);
// `*value` points into the list (or is null when there is no such entry).
REGCORE_C_API int AecrbsGetArgByString(AecrbsArgList* list, const char* name, const char** value);
REGCORE_C_API int AecrbsGetArgByInteger(AecrbsArgList* list, const char* name, int* value);
// `*isNull` is 0 when an entry of that name exists, else 1.
REGCORE_C_API int AecrbsGetArgNull(AecrbsArgList* list, const char* name, int* isNull);
// The first entry (null for an empty or null list).
REGCORE_C_API AecrbsArg* AecrbsGetArgs(AecrbsArgList* list);

REGCORE_C_API AecrbsAPC* AecrbsCreateAPC(void);
REGCORE_C_API int AecrbsDeleteAPC(AecrbsAPC* apc);

// --- Codes and numbers -------------------------------------------------------

// 1 for a null or empty text or exactly three decimal digits.
REGCORE_C_API int AecrbsCheckCode(const char* text);
// Splits "code : name" at the first ':' (double-byte aware), both parts
// trimmed; without ':' both get the whole trimmed text. Outputs hold the
// text's length + 1. Always 1.
REGCORE_C_API int AecrbsDevideCode(char* code, char* name, const char* text);
// Strict decimal parse into a 32-bit integer; 0 on overflow or stray chars.
REGCORE_C_API int AecrbsStringToInteger(int* out, const char* text);
REGCORE_C_API int AecrbsIntegerToString(char* out, int value);
REGCORE_C_API int AecrbsFigureToInteger(int* out, const char* text, int offset, int length);

// --- Dates (local time) ------------------------------------------------------

// "YYYYMMDDhhmm"; returns the number of characters written (12).
REGCORE_C_API int AecrbsGetNowDateTime(char* out);
// "YYYYMMDDhhmmss"; 1.
REGCORE_C_API int AecrbsGetYYYYMMDDhhmmss(char* out);
// "YYYYMMDD" of 1 January 1998 + days; 1. Day numbers outside the years
// 0001-9999 give 0 and an empty output (the buffer holds 9 characters).
REGCORE_C_API int AecrbsIntegerToDate(char* out, int days);

// --- Strings -----------------------------------------------------------------

// 2 when a Shift_JIS two-byte character starts at `text`, else 1.
REGCORE_C_API int AecrbsGetCharc(const char* text);
REGCORE_C_API int AecrbsStripString(char* out, const char* text);
REGCORE_C_API int AecrbsStripFiller(char* out, const char* text, char filler);

// --- Files and folders -------------------------------------------------------

// Size in bytes, or -1 when the file does not exist or is a folder.
REGCORE_C_API long long AecrbsCheckFile(const char* path);
REGCORE_C_API int AecrbsCopyFile(const char* source, const char* target, int failIfExists);
REGCORE_C_API int AecrbsDeleteFile(const char* path);
REGCORE_C_API int AecrbsExecuteFile(const char* path);
// The whole file in a block from AecrbsMalloc (free with AecrbsFree).
REGCORE_C_API void* AecrbsLoadFile(const char* path, size_t* size);
// Listings: one path a line, relative to `folder` and joined with "/".
REGCORE_C_API int AecrbsFindFile(const char* listFile, const char* folder);
REGCORE_C_API int AecrbsFindDirectory(const char* listFile, const char* folder);
// 0 also when `source` is not a folder.
REGCORE_C_API int AecrbsCopyDirectory(const char* source, const char* target);
// 1 also when the folder does not exist. `folder` is read as written ("."
// and ".." taken away by name, trailing separators dropped), so a link it
// names goes as a link; the root of a path and the current folder are refused.
REGCORE_C_API int AecrbsDeleteDirectory(const char* folder);
REGCORE_C_API int AecrbsResetAttribute(const char* folder);

// --- Memory and modules ------------------------------------------------------

REGCORE_C_API void* AecrbsMalloc(size_t size);
REGCORE_C_API void* AecrbsRealloc(void* block, size_t size);
REGCORE_C_API void AecrbsFree(void* block);
REGCORE_C_API char* AecrbsStrdup(const char* text);
REGCORE_C_API void* AecrbsLoadLibrary(const char* file);
REGCORE_C_API void* AecrbsGetProcAddress(void* module, const char* name);
REGCORE_C_API int AecrbsFreeLibrary(void* module);
