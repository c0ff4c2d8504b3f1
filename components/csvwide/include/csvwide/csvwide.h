#pragma once

// Reads a CSV file record by record and hands out each record's values as
// UTF-16 text.
//
// Character set of the file, decided once when it is opened:
//   1. it begins with EF BB BF: UTF-8 (the mark is dropped);
//   2. it begins with FF FE or FE FF: UTF-16, little or big endian (the mark
//      is dropped; a lone last byte reads as U+FFFD);
//   3. otherwise, when the whole file is valid UTF-8 and holds at least one
//      byte above 0x7F: UTF-8;
//   4. otherwise the system code page (platform/codepage.h). A file of plain
//      ASCII reads the same under 3 and 4.
// Bytes that are not valid in the chosen character set read as U+FFFD.
//
// Records follow the runtime's CSV rules (regcore/AecrbsCsvScan.h): CR LF,
// CR or LF end a record, a field that begins with a double quote may hold
// commas and line breaks, a doubled quote inside it is one quote.
//
// A record is read in three calls: Csvw_GetColumnCnt and Csvw_GetLineSize
// look at the next record, Csvw_Read copies it into the caller's buffer as a
// list of entries and moves on:
//   entry = 12-byte head of three 32-bit words (1 when the value is not
//           empty, else 0; the byte length n of the data; the type), then n
//           bytes of data;
//   type 2 = a value that was not quoted, 3 = a quoted value, both UTF-16
//           text without terminator; type 0 (length 0) ends the list.
// The next entry starts right after the data. Nothing is allocated per field.
//
// Handles are small numbers; -1 is no handle. Every call with an unknown
// handle answers -1 (Csvw_Close 0). Calls on one handle must not overlap;
// different handles may be used from different threads.

#include "csvwide/csvwide_export.h"

#include <cstdint>

// What Csvw_Open is given. The separator must be ',', the quote '"' and the
// line end 0x0D0A (CR LF, LF and CR are all read as a line end); anything
// else is refused.
struct Csvw_DefsTag {
    const char16_t* path;    // UTF-16, zero-terminated
    std::int32_t version;    // 4: this layout of the record
    std::int32_t maxType;    // 3: the highest entry type the caller reads
    std::int32_t skipEmpty;  // 1: a line with nothing on it is no record
    std::int32_t charsets;   // 0x00010001: byte-order marks, then UTF-8, then code page
    char16_t separator;      // u','
    char16_t quote;          // u'"'
    std::uint16_t lineEnd;   // 0x0D0A
    std::uint8_t reserved[2];
};

enum : std::int32_t {
    kCsvwEnd = 0,
    kCsvwText = 2,
    kCsvwQuotedText = 3,
};

constexpr int kCsvwHeadSize = 12;

// Error answers (negative).
enum : int {
    kCsvwErrHandle = -1,   // unknown handle, or the file could not be opened
    kCsvwErrBuffer = -2,   // the buffer is too small for the record
    kCsvwErrTooLarge = -3  // the record does not fit in an int
};

// Opens `defs->path`; `flags` must be 0. The handle, or -1 when the file
// cannot be read (missing, a folder, larger than 1 GiB) or the definition is
// refused.
CSVWIDE_C_API long Csvw_Open(const Csvw_DefsTag* defs, int flags);
// Number of values of the next record; 0 at the end of the file.
CSVWIDE_C_API int Csvw_GetColumnCnt(long handle);
// Bytes the next record needs in Csvw_Read's buffer (the end entry included;
// 12 at the end of the file).
CSVWIDE_C_API int Csvw_GetLineSize(long handle);
// Copies the next record into `buffer` (`size` bytes) and moves on; `*used`
// gets the bytes written. 1 for a record, 0 at the end of the file (nothing
// written), negative for an error (the record stays next).
CSVWIDE_C_API int Csvw_Read(long handle, void* buffer, int size, int* used);
// 1 when the handle was open.
CSVWIDE_C_API int Csvw_Close(long handle);

// The same record in the text's own bytes: entries as Csvw_Read writes them,
// with each value's data as the UTF-8 the file was decoded to (n bytes)
// instead of UTF-16. For a file of plain ASCII these are the file's bytes,
// which read the same in the system code page: a caller that wants 8-bit
// text is spared the way through UTF-16.
CSVWIDE_C_API int Csvw_GetLineSizeUtf8(long handle);
CSVWIDE_C_API int Csvw_ReadUtf8(long handle, void* buffer, int size, int* used);
// 1 when every byte of the file is below 0x80 (it then reads as the system
// code page), 0 when not; -1 for an unknown handle.
CSVWIDE_C_API int Csvw_IsAscii(long handle);
// The character set the file was read in: 1 UTF-8, 2 UTF-16 LE, 3 UTF-16
// BE, 4 system code page; -1 for an unknown handle.
CSVWIDE_C_API int Csvw_GetCharset(long handle);
