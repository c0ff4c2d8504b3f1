#pragma once

// The connection behind AecrdbDBC: the database folder, the core tables
// opened for the life of an operation, and the prepared operation with its
// arguments.

#include "regcore/aecrbs_base.h"
#include "regcore/aecrdb.h"

#include <array>
#include <string>

struct AecrdbDBC {
    AecrbsAPC* apc = nullptr;
    bool ownApc = false;
    bool givenApc = false;
    bool coreTablesOpen = false;
    bool started = false;
    bool ownArgs = false;
    bool sharedArgs = false;
    std::string databaseFolder;
    int openCount = 0;
    // "BRANCH", "STORE", "REGISTER" and "KIV", in that order.
    std::array<AecrdbSFR*, 4> coreReaders = {};
    std::array<int, 4> coreRowCounts = {};
    int operationClass = 0;
    int operationCode = 0;
    AecrbsArgList* args = nullptr;
    std::string outFile;
    bool dialog = false;
};

namespace regcore::db {

inline constexpr int kMaintenanceClass = 7;

}  // namespace regcore::db
