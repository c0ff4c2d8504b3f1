/*
 * Holds the six fixed table definitions and answers lookups over them. Each definition is a name,
 * the kind of folder its file lies in, and its ordered field names. findTable finds a table by
 * exact name, fieldIndex gives a field's position, and tableFilePath builds a table's file path.
 * Both lookups scan linearly over static arrays, so the pointers and positions they return stay
 * valid for the program's life.
 */
#include "db/DbTables.h"

#include "db/DbFolders.h"
#include "platform/paths.h"

#include <array>

namespace regcore::db {

namespace {

// REGMODEL and KIVMODEL both use this one field list, so a change here changes both tables.
constexpr std::array<const char*, 5> kModelFields = {"ModelNo", "ModelIndentName", "ModelViewName",
                                                     "ModelStatus", "Update"};
constexpr std::array<const char*, 13> kStoreFields = {
    "StoreNo",           "StoreName",  "Clerk",      "Comment",    "BranchNo",
    "KivModelNo",        "KivSelType", "RegModelNo", "RegSelType", "ScanStartNo",
    "ChangeBusinessDay", "Update",     "ReadedData"};
constexpr std::array<const char*, 5> kBranchFields = {"BranchNo", "BranchName", "Clerk", "Comment",
                                                      "Update"};
constexpr std::array<const char*, 6> kRegisterFields = {"StoreNo",       "RegNo",  "RegName",
                                                        "OperateStatus", "IPAddr", "Update"};
constexpr std::array<const char*, 6> kKivFields = {"StoreNo",       "KivNo",  "KivName",
                                                   "OperateStatus", "IPAddr", "Update"};

// The order within each field array is the position fieldIndex returns; for example "Clerk" in
// STORE is 2.
const std::array<TableDef, 6> kTables = {{
    {"REGMODEL", TableFolder::System, kModelFields},
    {"KIVMODEL", TableFolder::System, kModelFields},
    {"STORE", TableFolder::Database, kStoreFields},
    {"BRANCH", TableFolder::Database, kBranchFields},
    {"REGISTER", TableFolder::Database, kRegisterFields},
    {"KIV", TableFolder::Database, kKivFields},
}};

}  // namespace

const TableDef* findTable(std::string_view name) {
    for (const TableDef& table : kTables) {
        if (name == table.name) return &table;
    }
    return nullptr;
}

std::optional<std::string> tableFilePath(const TableDef& table, const std::string& databaseFolder) {
    const std::string file = std::string(table.name) + ".edb";
    // The names are our own constants, but a file name is only ever built
    // from a plain name.
    if (!platform::paths::isPlainName(table.name)) return std::nullopt;
    // Database tables need the caller's folder to be non-empty. Every other table joins the system
    // folder with its file name, for example "REGMODEL.edb".
    if (table.folder == TableFolder::Database) {
        if (databaseFolder.empty()) return std::nullopt;
        return platform::paths::join(databaseFolder, file);
    }
    const auto system = systemFolder();
    // When no system folder is known, no path is returned at all rather than a bare file name.
    if (!system) return std::nullopt;
    return platform::paths::join(*system, file);
}

// The comparison is exact and case-sensitive; the result is the first matching position, or -1
// when the field is absent.
int fieldIndex(const TableDef& table, std::string_view field) {
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        if (field == table.fields[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace regcore::db
