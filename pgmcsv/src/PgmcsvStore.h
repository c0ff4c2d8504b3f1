#pragma once

// Store and model lookups and the program-file objects of a kind, shared by
// export and import.

#include "pgmtext/CPgmtextRegKivPgmFile.h"

#include "tl40brc/edb_records.h"

#include <memory>
#include <string>

namespace pgmcsv {

// The store record and its model of `kind` (1 KIV, 0 register); false when
// either is missing (the records are then zeroed).
bool loadStore(int storeNo, int kind, STORE_EDB* store, MODEL_EDB* model);

// The program-file object of `kind` for the store.
std::unique_ptr<CPgmtextRegKivPgmFile> programFiles(int storeNo, int kind);

// `remembered` with a separator when it is an existing folder, else the
// user's documents folder (with a separator), else empty.
std::string startFolder(const std::string& remembered);

// The folder part of `path` (without its last element).
std::string folderOf(const std::string& path);

// The active store, 0 when none.
int activeStore();

}  // namespace pgmcsv
