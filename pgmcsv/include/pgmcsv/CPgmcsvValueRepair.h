#pragma once

// Brings one CSV value back to the form its program-file field holds, where
// that needs no guessing; the damage a spreadsheet does to a file it opens
// and saves again:
//   record number   digits, zero-padded on the left to the file's width;
//   text (2)        blank-padded on the right to the field's width;
//   decimal (3)     digits, zero-padded on the left (a value of the full
//                   width may hold blanks, as the program file may);
//   hexadecimal     hex digits, zero-padded on the left; upper case for
//                   type 5, lower case for 6 and above, as it is for bit
//                   fields (4);
//   empty or blank  a non-text field of blanks only stays blank (width
//                   blanks).
// A value that cannot be brought back is refused with the reason.

#include "pgmcsv/pgmcsv_export.h"

#include <string>
#include <string_view>

enum class PgmcsvFault : int {
    None = 0,
    Separator,  // a double quote, comma or line break in a value
    TooLong,    // longer than its field
    Character,  // a character the field's type cannot hold
    Exponent,   // a number in exponent form in a hexadecimal field
    Count,      // another number of values than the other records
    Number,     // a record number out of its place
};

struct PgmcsvField {
    int width = 0;
    int type = 2;
    std::string name;
};

class PGMCSV_API CPgmcsvValueRepair {
public:
    // Appends `value` repaired for `field` to `out`; on a fault nothing is
    // appended.
    [[nodiscard]] static PgmcsvFault AppendValue(std::string_view value, const PgmcsvField& field,
                                                 std::string* out);
    // Appends the record number of the `expected`-th record (1-based),
    // repaired; on a fault nothing is appended.
    [[nodiscard]] static PgmcsvFault AppendNumber(std::string_view value, int width, int expected,
                                                  std::string* out);

    // The same for a value HasSeparator has passed (the converter looks at
    // a whole record first).
    [[nodiscard]] static PgmcsvFault AppendCheckedValue(std::string_view value,
                                                        const PgmcsvField& field, std::string* out);
    [[nodiscard]] static PgmcsvFault AppendCheckedNumber(std::string_view value, int width,
                                                         int expected, std::string* out);
    // A repaired value is always this long; WriteCheckedValue writes the
    // value there, in place (on a fault the bytes are undefined).
    [[nodiscard]] static std::size_t RepairedWidth(const PgmcsvField& field);
    [[nodiscard]] static PgmcsvFault WriteCheckedValue(std::string_view value,
                                                       const PgmcsvField& field, char* out);

    // The same in place.
    [[nodiscard]] static PgmcsvFault RepairValue(std::string& value, const PgmcsvField& field);
    [[nodiscard]] static PgmcsvFault RepairNumber(std::string& value, int width, int expected);

    // Whether `value` holds a double quote, a comma or a line break.
    [[nodiscard]] static bool HasSeparator(std::string_view value);
};
