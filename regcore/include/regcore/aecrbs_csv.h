#pragma once

// CSV record reader and writer: the reader returns one record at a time as
// separately allocated field strings (free each with AecrbsFree); the writer
// assembles one record field by field and writes it with "\r\n".
// 1 for success, 0 for failure; every function returns 0 for a null handle.

#include "regcore/regcore_export.h"

typedef struct AecrbsCSVR AecrbsCSVR;  // opaque reader
typedef struct AecrbsCSVW AecrbsCSVW;  // opaque writer

// Null when the file cannot be opened. `reserved` is ignored.
REGCORE_C_API AecrbsCSVR* AecrbsCreateCSVR(int reserved, const char* path);
// 1 when a record was read: fields[0..count-1] hold the first fields (null
// where the record has fewer), further fields are dropped. 0 at the end of
// the file or when memory runs short (then every entry is null).
REGCORE_C_API int AecrbsReadCsvRecord(AecrbsCSVR* reader, char** fields, int count);
REGCORE_C_API int AecrbsDeleteCSVR(AecrbsCSVR* reader);

// Creates or truncates the file; null on failure. The records go to a
// temporary file beside it that replaces the file when the writer is deleted.
REGCORE_C_API AecrbsCSVW* AecrbsCreateCSVW(int reserved, const char* path);
// Appends one field to the pending record (quoted with `quote` non-zero).
// 0, and the record unchanged, when the field would take the record past
// 8191 bytes.
REGCORE_C_API int AecrbsSetCsvReitem(AecrbsCSVW* writer, const char* text, int quote);
REGCORE_C_API int AecrbsWriteCsvRecord(AecrbsCSVW* writer);
REGCORE_C_API int AecrbsCancelCsvRecord(AecrbsCSVW* writer);
// Closes the writer without writing a pending record. 0 when any record
// write, the flush or the replacement failed; the old file then stays.
REGCORE_C_API int AecrbsDeleteCSVW(AecrbsCSVW* writer);
