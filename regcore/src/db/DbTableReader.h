#pragma once

// The table reader behind AecrdbSFR: the field names of a table file's first
// record and every further record as a row of that many values. Values are
// the blocks the CSV reader allocated; a null value means the row had no
// such field.

#include "db/DbTables.h"
#include "regcore/aecrdb.h"

#include <string>
#include <vector>

struct AecrdbSFR {
    std::string path;
    bool read = false;
    int nameCount = 0;
    char* names[regcore::db::kMaxFields] = {};
    int rowCount = 0;
    std::vector<char*> cells;  // rowCount rows of nameCount values each

    AecrdbSFR() = default;
    ~AecrdbSFR();
    AecrdbSFR(const AecrdbSFR&) = delete;
    AecrdbSFR& operator=(const AecrdbSFR&) = delete;

    // Frees everything read and marks the reader as not read.
    void clear();
};

namespace regcore::db {

// A reader for the file at `path`, not yet read.
[[nodiscard]] AecrdbSFR* newTableReader(std::string path);

// Reads the whole file; the row count, or -1 (the reader is then unread).
int readTable(AecrdbSFR& reader);

}  // namespace regcore::db
