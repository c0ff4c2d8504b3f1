// The table writer behind AecrdbSFW: rows go to a temporary file in the
// suite's temporary folder, which replaces the table file when the writer is
// deleted.

#include "base/CApiGuard.h"
#include "db/DbConnection.h"
#include "db/DbTables.h"
#include "platform/files.h"
#include "regcore/aecrbs_csv.h"
#include "regcore/aecrbs_paths.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using regcore::base::guarded;

// Limits of the CSV files: a value longer than a field the reader returns
// whole would come back cut, and a quoted field or a record longer than the
// writer's buffers cannot be written.
constexpr std::size_t kMaxValue = 2047;
constexpr std::size_t kMaxQuotedField = 4095;
constexpr std::size_t kMaxRecord = 8191;

std::size_t quotedLength(const std::string& value) {
    std::size_t length = value.size() + 2;
    for (char c : value) length += c == '"' ? 1 : 0;
    return length;
}

}  // namespace

struct AecrdbSFW {
    const regcore::db::TableDef* table = nullptr;
    std::string tablePath;
    std::string tempPath;  // the temporary file, removed with the writer
    AecrbsCSVW* csv = nullptr;
    std::vector<std::optional<std::string>> pending;
    // Set when a write to the temporary file failed: the table is then kept.
    bool failed = false;

    AecrdbSFW() = default;
    AecrdbSFW(const AecrdbSFW&) = delete;
    AecrdbSFW& operator=(const AecrdbSFW&) = delete;
    ~AecrdbSFW() {
        AecrbsDeleteCSVW(csv);
        if (!tempPath.empty()) AecrbsDeleteFile(tempPath.c_str());
    }
};

extern "C" {

AecrdbSFW* AecrdbCreateSFW(AecrdbDBC* dbc, const char* table) {
    return guarded(nullptr, [&]() -> AecrdbSFW* {
        if (dbc == nullptr || table == nullptr) return nullptr;
        const regcore::db::TableDef* def = regcore::db::findTable(table);
        if (def == nullptr) return nullptr;
        const auto path = regcore::db::tableFilePath(*def, dbc->databaseFolder);
        if (!path) return nullptr;

        auto writer = std::make_unique<AecrdbSFW>();
        char temp[AECRBS_MAX_PATH] = {};
        if (AecrbsMakeTempFileEx(temp, "Aecrdb", ".edb", 0) != 1) return nullptr;
        writer->tempPath = temp;  // from here the writer removes the file however this ends
        writer->table = def;
        writer->tablePath = *path;
        writer->pending.resize(def->fields.size());
        writer->csv = AecrbsCreateCSVW(0, temp);
        bool ok = writer->csv != nullptr;
        for (std::size_t i = 0; ok && i < def->fields.size(); ++i)
            ok = AecrbsSetCsvReitem(writer->csv, def->fields[i], 1) == 1;
        if (!ok || AecrbsWriteCsvRecord(writer->csv) != 1) return nullptr;
        return writer.release();
    });
}

int AecrdbSetDataSFW(AecrdbSFW* writer, const char* field, const char* value) {
    return guarded(0, [&]() -> int {
        if (writer == nullptr || field == nullptr) return 0;
        const int index = regcore::db::fieldIndex(*writer->table, field);
        if (index < 0) return 1;
        if (value == nullptr) {
            writer->pending[index].reset();
            return 1;
        }
        std::string text(value);
        if (text.size() > kMaxValue || quotedLength(text) > kMaxQuotedField) return 0;
        writer->pending[index] = std::move(text);
        return 1;
    });
}

int AecrdbSetNullSFW(AecrdbSFW* writer, const char* field) {
    return guarded(0, [&]() -> int {
        if (writer == nullptr || field == nullptr) return 0;
        const int index = regcore::db::fieldIndex(*writer->table, field);
        if (index >= 0) writer->pending[index].reset();
        return 1;
    });
}

int AecrdbWriteRecordSFW(AecrdbSFW* writer) {
    return guarded(0, [&]() -> int {
        if (writer == nullptr || writer->failed) return 0;
        // The separating commas plus every field as it will be written.
        std::size_t length = writer->pending.empty() ? 0 : writer->pending.size() - 1;
        for (const auto& value : writer->pending) length += value ? quotedLength(*value) : 0;
        if (length > kMaxRecord) return 0;

        for (const auto& value : writer->pending) {
            // Every value is quoted; a null value is an empty field without
            // quotes (it reads back as an empty value).
            AecrbsSetCsvReitem(writer->csv, value ? value->c_str() : nullptr, value ? 1 : 0);
        }
        if (AecrbsWriteCsvRecord(writer->csv) != 1) {
            AecrbsCancelCsvRecord(writer->csv);
            writer->failed = true;
            return 0;
        }
        for (auto& value : writer->pending) value.reset();
        return 1;
    });
}

int AecrdbDeleteSFW(AecrdbSFW* writer) {
    return guarded(0, [&]() -> int {
        if (writer == nullptr) return 0;
        const std::unique_ptr<AecrdbSFW> owned(writer);
        const bool closed = AecrbsDeleteCSVW(writer->csv) == 1;
        writer->csv = nullptr;
        // The table is replaced in one step, and only by a complete file.
        const bool copied = closed && !writer->failed &&
                            platform::files::copyFile(writer->tempPath, writer->tablePath, false);
        return copied ? 1 : 0;
    });
}

}  // extern "C"
