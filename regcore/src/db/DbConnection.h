#pragma once

// The connection behind AecrdbDBC: the database folder, the core tables
// opened for the life of an operation, and the prepared operation with its
// arguments. Only what is read again is kept: the APC block the connection
// made itself (to free it), not one the caller gave; no copy of the output
// path, which no operation uses.

#include "db/DbTables.h"
#include "regcore/aecrbs_base.h"
#include "regcore/aecrdb.h"

#include <array>
#include <string>

namespace regcore::db {

inline constexpr int kMaintenanceClass = 7;

// "BRANCH", "STORE", "REGISTER" and "KIV", in the order they are opened.
inline constexpr std::array<const char*, 4> kCoreTables = {"BRANCH", "STORE", "REGISTER", "KIV"};

}  // namespace regcore::db

struct AecrdbDBC {
    AecrbsAPC* ownApc = nullptr;  // made by AecrdbCreateDBC; null when the caller gave one
    std::string databaseFolder;
    // Readers of the core tables, open while openCount > 0.
    int openCount = 0;
    std::array<AecrdbSFR*, regcore::db::kCoreTables.size()> coreReaders = {};
    // The prepared operation.
    bool started = false;
    int operationClass = 0;
    int operationCode = 0;
    AecrbsArgList* args = nullptr;
    bool ownArgs = false;  // false for a list given with AecrdbShareArgs
    bool dialog = false;
};
