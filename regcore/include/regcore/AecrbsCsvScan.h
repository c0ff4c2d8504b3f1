#pragma once

// The CSV reader's field parser over text already in memory, for readers
// that bring their own bytes (the wide-character reader decodes a file
// first). It allocates nothing: a field is copied into the caller's buffer.
//
// The rules are those of AecrbsReadCsvRecord: a quoted field runs to a quote
// followed by a comma, a line break or the end, a doubled quote inside it is
// one quote, commas and line breaks inside it belong to the field, and the
// end of the text ends a record like a line break. A line end is CR LF, a
// lone CR or a lone LF; CR LF counts once.

#include "regcore/regcore_export.h"

#include <cstddef>

struct AecrbsCsvField {
    std::size_t length;  // bytes of the field's text (also beyond the buffer)
    int quoted;          // 1 when the field began with a double quote
    int recordEnd;       // 1 when the record ends after this field
};

// Reads one field of `text` (`size` bytes) from `*pos`, copies at most
// `capacity` bytes of it to `out` (which may be null with capacity 0), and
// moves `*pos` behind it. 1 when a field was read, 0 at the end of the text
// (nothing read).
REGCORE_API int AecrbsCsvScanField(const char* text, std::size_t size, std::size_t* pos, char* out,
                                   std::size_t capacity, AecrbsCsvField* field);
