/*
 * Loads a whole CSV table file into an AecrdbSFR. The first record gives the field names. Each
 * later record adds one row of cell pointers to a flat row-major vector, so row r, field i sits at
 * (r-1)*nameCount+i. AecrdbCreateSFR only records the table's file path. AecrdbReadRecordSFR must
 * run before the getters answer, because they require the read flag. Each read first clears the
 * previous one, and every C entry point runs inside guarded with a fallback result.
 */
#include "db/DbTableReader.h"

#include "base/CApiGuard.h"
#include "db/DbConnection.h"
#include "db/DbTables.h"
#include "regcore/aecrbs_base.h"
#include "regcore/aecrbs_csv.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Rows are added in steps of at least this many; larger tables grow by half
// their size so that reading stays linear in the number of rows.
constexpr int kRowStep = 128;

// Rows are 1-based. A row past rowCount, an unknown field and a cell the CSV reader left null all
// give nullptr.
const char* valueAt(const AecrdbSFR& reader, const char* field, int row) {
    if (row > reader.rowCount) return nullptr;
    for (int i = 0; i < reader.nameCount; ++i) {
        if (std::strcmp(reader.names[i], field) == 0) {
            // With 3 names, row 2 and field index 1, the cell is at (2-1)*3+1 = 4.
            return reader.cells[static_cast<std::size_t>(row - 1) * reader.nameCount + i];
        }
    }
    return nullptr;
}

bool validQuery(const AecrdbSFR* reader, const char* field, int row) {
    return reader != nullptr && reader->read && field != nullptr && field[0] != '\0' && row >= 1;
}

}  // namespace

AecrdbSFR::~AecrdbSFR() {
    clear();
}

void AecrdbSFR::clear() {
    for (char*& name : names) {
        AecrbsFree(name);
        name = nullptr;
    }
    for (char* cell : cells) AecrbsFree(cell);
    cells.clear();
    // Releases the capacity too, so a cleared reader holds no row memory.
    cells.shrink_to_fit();
    nameCount = 0;
    rowCount = 0;
    read = false;
}

namespace regcore::db {

AecrdbSFR* newTableReader(std::string path) {
    auto* reader = new (std::nothrow) AecrdbSFR;
    if (reader != nullptr) reader->path = std::move(path);
    return reader;
}

int readTable(AecrdbSFR& reader) {
    // Clearing first means a file that cannot be opened leaves the reader empty and unread.
    reader.clear();
    AecrbsCSVR* csv = AecrbsCreateCSVR(0, reader.path.c_str());
    if (csv == nullptr) return -1;

    int result = 0;
    std::vector<char*> row;
    try {
        if (AecrbsReadCsvRecord(csv, reader.names, kMaxFields) == 1) {
            // Only the names before the first null count as fields.
            while (reader.nameCount < kMaxFields && reader.names[reader.nameCount] != nullptr)
                ++reader.nameCount;
            // Names after a gap cannot be addressed; free them now.
            for (int i = reader.nameCount; i < kMaxFields; ++i) {
                AecrbsFree(reader.names[i]);
                reader.names[i] = nullptr;
            }
        }
        // Width is at least 1 so the row buffer is never empty; with no names the loop does not
        // run, and the result is 0 rows with read set.
        const std::size_t width = static_cast<std::size_t>(std::max(reader.nameCount, 1));
        row.assign(width, nullptr);
        while (reader.nameCount > 0 &&
               AecrbsReadCsvRecord(csv, row.data(), reader.nameCount) == 1) {
            // Growth for width 3: the first row reserves 128 rows (384 cells). Row 129 grows to
            // 256 rows. At 384 rows the growth is half, 192, rounded up to a multiple of 128: 640
            // rows.
            const std::size_t needed = (static_cast<std::size_t>(reader.rowCount) + 1) * width;
            if (needed > reader.cells.capacity()) {
                const std::size_t rows = reader.cells.capacity() / width;
                const std::size_t grow = std::max<std::size_t>(kRowStep, rows / 2);
                const std::size_t stepped = (rows + grow + kRowStep - 1) / kRowStep * kRowStep;
                reader.cells.reserve(stepped * width);
            }
            // The cells take over the row's strings. Nulling the row afterwards keeps the catch
            // from freeing them a second time.
            reader.cells.insert(reader.cells.end(), row.begin(), row.end());
            std::fill(row.begin(), row.end(), nullptr);
            ++reader.rowCount;
        }
        // A failed allocation inside the CSV reader looks like the end of the
        // file; the rows read so far are all we can give.
        result = reader.rowCount;
        reader.read = true;
    } catch (const std::bad_alloc&) {
        // Frees a record still held in the row buffer when an allocation throws.
        for (char* value : row) AecrbsFree(value);
        reader.clear();
        result = -1;
    }
    // The CSV reader is deleted on both the success and the failure path.
    AecrbsDeleteCSVR(csv);
    return result;
}

}  // namespace regcore::db

extern "C" {

// The reader comes back unread; an unknown table or a table without a file path gives null.
AecrdbSFR* AecrdbCreateSFR(AecrdbDBC* dbc, const char* table) {
    return regcore::base::guarded(nullptr, [&]() -> AecrdbSFR* {
        if (dbc == nullptr || table == nullptr) return nullptr;
        const regcore::db::TableDef* def = regcore::db::findTable(table);
        if (def == nullptr) return nullptr;
        const auto path = regcore::db::tableFilePath(*def, dbc->databaseFolder);
        if (!path) return nullptr;
        return regcore::db::newTableReader(*path);
    });
}

int AecrdbReadRecordSFR(AecrdbSFR* reader) {
    return regcore::base::guarded(-1, [&]() -> int {
        if (reader == nullptr) return -1;
        return regcore::db::readTable(*reader);
    });
}

int AecrdbGetDataSFR(AecrdbSFR* reader, const char* field, int row, char* out) {
    return regcore::base::guarded(0, [&]() -> int {
        if (!validQuery(reader, field, row) || out == nullptr) return 0;
        const char* value = valueAt(*reader, field, row);
        // A cell with no value is answered as an empty string with success, so AecrdbGetNullSFR is
        // what tells it apart.
        if (value == nullptr) {
            out[0] = '\0';
        } else {
            // The CSV reader keeps a value below AECRDB_VALUE_SIZE bytes, the
            // size the callers are told to provide.
            std::memcpy(out, value, std::strlen(value) + 1);
        }
        return 1;
    });
}

int AecrdbGetNullSFR(AecrdbSFR* reader, const char* field, int row, int* isNull) {
    return regcore::base::guarded(0, [&]() -> int {
        if (!validQuery(reader, field, row) || isNull == nullptr) return 0;
        *isNull = valueAt(*reader, field, row) == nullptr ? 1 : 0;
        return 1;
    });
}

int AecrdbDeleteSFR(AecrdbSFR* reader) {
    return regcore::base::guarded(0, [&]() -> int {
        if (reader == nullptr) return 0;
        // The destructor runs clear, freeing every name and cell string.
        delete reader;
        return 1;
    });
}

}  // extern "C"
