#pragma once

// The fixed table definitions of the database API and where their ".edb"
// files lie.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace regcore::db {

// A table has at most this many fields; further columns of a file are dropped.
inline constexpr int kMaxFields = 64;

enum class TableFolder { System, Database };

struct TableDef {
    const char* name;
    TableFolder folder;
    std::span<const char* const> fields;
};

// The definition of the table of exactly that name (case-sensitive), or null.
[[nodiscard]] const TableDef* findTable(std::string_view name);

// The file of the table: "<name>.edb" in the system folder or in
// `databaseFolder`; nothing when that folder is unknown.
[[nodiscard]] std::optional<std::string> tableFilePath(const TableDef& table,
                                                       const std::string& databaseFolder);

// Position of `field` in the definition, or -1.
[[nodiscard]] int fieldIndex(const TableDef& table, std::string_view field);

}  // namespace regcore::db
