#pragma once

// One table of the store database, read whole through the regcore table
// reader; owns the connection and the reader for its lifetime.

#include "regcore/aecrdb.h"

#include <optional>
#include <string>

namespace tl40brc {

class EdbTable {
public:
    // Opens and reads the table; rows() is -1 when that failed.
    explicit EdbTable(const char* table);
    ~EdbTable();
    EdbTable(const EdbTable&) = delete;
    EdbTable& operator=(const EdbTable&) = delete;

    [[nodiscard]] int rows() const { return rows_; }
    // The value of `field` in `row` (from 1); empty when absent.
    [[nodiscard]] std::string value(const char* field, int row) const;
    // The value read as a whole decimal number (blanks around it allowed);
    // nothing when empty or not a number that fits an int.
    [[nodiscard]] std::optional<int> number(const char* field, int row) const;
    // The first row whose `field` holds the number `wanted`, or 0.
    [[nodiscard]] int findRow(const char* field, int wanted) const;

private:
    AecrdbDBC* dbc_ = nullptr;
    AecrdbSFR* reader_ = nullptr;
    int rows_ = -1;
};

}  // namespace tl40brc
