#pragma once

// Turns a CSV file back into program-text record lines:
//   <record number>,"<value>","<value>"...\r\n
// Up to three leading header records are dropped: records that begin with
// C, H or F (any case), bare or as the quoted one-letter value ("C"), as the
// header lines of an exported file ("C","comment") do also after a
// spreadsheet dropped their quotes.
//
// With the destination's definitions every value is repaired to its field
// (CPgmcsvValueRepair) and every record must hold the record number and all
// fields, or the record number and the base fields, the same for all
// records. Without them the values are taken as they are, and only the
// value count must agree between records. Either way a value that holds a
// double quote, a comma or a line break is refused: written unchanged it
// would break the record layout. The first fault ends the conversion with
// one error text naming its row and column (as a spreadsheet numbers them)
// and nothing is written.

#include "pgmcsv/CPgmcsvValueRepair.h"
#include "pgmcsv/pgmcsv_export.h"

#include <string>
#include <vector>

class PGMCSV_API CPgmcsvConverter {
public:
    struct Definitions {
        int numberWidth = 0;              // of the destination's record numbers
        std::vector<PgmcsvField> fields;  // all fields in column order
        std::vector<int> base;            // indexes of the base fields in `fields`
    };

    // Repair by `definitions` (no fields: take values as they are).
    void SetDefinitions(Definitions definitions) { definitions_ = std::move(definitions); }

    // 1 when `source` was converted into `target`; 0 with the error text.
    int Convert(const char* source, const char* target);
    // The same into memory (tests, fuzzing, measuring).
    int ConvertToText(const char* source, std::string* text);

    [[nodiscard]] const std::string& GetErrorText() const { return error_; }
    [[nodiscard]] PgmcsvFault GetFault() const { return fault_; }
    [[nodiscard]] int GetErrorRow() const { return row_; }
    [[nodiscard]] int GetErrorColumn() const { return column_; }
    [[nodiscard]] int GetHeaderCount() const { return headers_; }

private:
    // `field`: index of the definition the column holds (-1: by column).
    int Fail(PgmcsvFault fault, int row, int column, int field = -1);
    int Run(const char* source, std::string* out);

    Definitions definitions_;
    std::string error_;
    PgmcsvFault fault_ = PgmcsvFault::None;
    int row_ = 0;
    int column_ = 0;
    int headers_ = 0;
};
