#pragma once

// A sandbox installation with table files written by the test: the store
// table in the database folder, the model tables in the system folder.

#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace edbtest {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

// A record full of garbage, to see what a lookup leaves behind.
template <typename Record>
Record dirtyRecord() {
    Record record;
    std::memset(&record, 0x5A, sizeof record);
    return record;
}

// A table file as the database writes it: the field names, then one line per
// row, every field quoted, "\r\n" after each record.
inline std::string tableText(const Row& names, const std::vector<Row>& rows) {
    auto line = [](const Row& fields) {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += ',';
            text += '"' + fields[i] + '"';
        }
        return text + "\r\n";
    };
    std::string text = line(names);
    for (const Row& row : rows) text += line(row);
    return text;
}

inline const Row kStoreFields = {
    "StoreNo",           "StoreName",  "Clerk",      "Comment",    "BranchNo",
    "KivModelNo",        "KivSelType", "RegModelNo", "RegSelType", "ScanStartNo",
    "ChangeBusinessDay", "Update",     "ReadedData"};
inline const Row kModelFields = {"ModelNo", "ModelIndentName", "ModelViewName", "ModelStatus",
                                 "Update"};

// One row of "STORE" with the fields the lookups read; the rest empty.
inline Row storeRow(const std::string& no, const std::string& name, const std::string& kivModel,
                    const std::string& regModel) {
    return {no, name, "", "", "1", kivModel, "0", regModel, "0", "1", "0", "", ""};
}

inline Row modelRow(const std::string& no, const std::string& name, const std::string& view) {
    return {no, name, view, "1", ""};
}

class EdbTest : public testsupport::SandboxTest {
protected:
    static fs::path databaseDir() {
        char buffer[260] = {};
        EXPECT_EQ(AecrbsGetTL40DataBasePath(buffer), 1);
        return fs::path(buffer);
    }

    void writeStores(const std::vector<Row>& rows) {
        sandbox.writeFile(databaseDir() / "STORE.edb", tableText(kStoreFields, rows));
    }
    void writeModels(const char* table, const std::vector<Row>& rows) {
        sandbox.writeFile(sandbox.systemDir() / (std::string(table) + ".edb"),
                          tableText(kModelFields, rows));
    }
};

}  // namespace edbtest
