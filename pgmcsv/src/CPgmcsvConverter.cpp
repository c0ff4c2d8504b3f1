/*
 * Reads a CSV file record by record through CTextFileReader and builds the program-text lines in
 * one string, which Convert hands whole to CTextFileWriter. ConvertToText clears the last run's
 * error state, calls Run and turns an allocation failure into a read-data error. In Run, the first
 * data record fixes the value count for all later records. When repairing, it also fixes the
 * column-to-field map and the fixed line length that every later record reuses. Fail stores the
 * fault's row and column and builds the message from loaded texts.
 */
#include "pgmcsv/CPgmcsvConverter.h"

#include "pgmcsv/CPgmcsvUi.h"
#include "pgmcsv/CTextFileReader.h"
#include "pgmcsv/CTextFileWriter.h"

#include "platform/files.h"

#include <cstdio>
#include <new>

namespace {

// Maps each fault to the key of its reason text; None falls through to an empty key.
const char* reasonKey(PgmcsvFault fault) {
    switch (fault) {
        case PgmcsvFault::Separator:
            return "CRDS_ERR_CSV_SEPARATOR";
        case PgmcsvFault::TooLong:
            return "CRDS_ERR_CSV_TOOLONG";
        case PgmcsvFault::Character:
            return "CRDS_ERR_CSV_CHARACTER";
        case PgmcsvFault::Exponent:
            return "CRDS_ERR_CSV_EXPONENT";
        case PgmcsvFault::Count:
            return "CRDS_ERR_CSV_COUNT";
        case PgmcsvFault::Number:
            return "CRDS_ERR_CSV_NUMBER";
        case PgmcsvFault::None:
            break;
    }
    return "";
}

// A header line begins with C, H or F (any case), bare or as a quoted value
// of that one letter ("C"); a longer quoted value is no header.
bool isHeader(const std::vector<std::string_view>& values, const std::vector<char>& quoted) {
    // A row whose first value is empty is always data, never a header.
    if (values.empty() || values[0].empty()) return false;
    // Only a quoted first value must be a single letter: bare Cash counts as a header, while
    // quoted "Cash" does not.
    if (!quoted.empty() && quoted[0] != 0 && values[0].size() != 1) return false;
    switch (values[0][0]) {
        case 'C':
        case 'c':
        case 'H':
        case 'h':
        case 'F':
        case 'f':
            return true;
        default:
            return false;
    }
}

}  // namespace

int CPgmcsvConverter::Fail(PgmcsvFault fault, int row, int column, int field) {
    fault_ = fault;
    row_ = row;
    column_ = column;
    std::string name;
    // Column 1 always holds the record number. By default, column 2 holds field 0, so column 3
    // maps to field 1. Base-only callers pass the real field index instead.
    if (column == 1) {
        name = CPgmcsvUi::LoadText("CRDS_CSV_RECORDNO");
    } else {
        if (field < 0) field = column - 2;
        if (field >= 0 && static_cast<std::size_t>(field) < definitions_.fields.size()) {
            name = definitions_.fields[static_cast<std::size_t>(field)].name;
        }
    }
    char where[512];
    // For example, "Row 4, column 3 (Name)", or "Row 4, column 3" when the field has no name.
    std::snprintf(where, sizeof where, "Row %d, column %d%s%s%s", row, column,
                  name.empty() ? "" : " (", name.c_str(), name.empty() ? "" : ")");
    error_ = CPgmcsvUi::LoadText("CRDS_ERR_FORMAT");
    // The line break is added only when the format text loaded.
    if (!error_.empty()) error_ += "\n";
    error_ += where;
    error_ += ": ";
    error_ += CPgmcsvUi::LoadText(reasonKey(fault));
    return 0;
}

int CPgmcsvConverter::Convert(const char* source, const char* target) {
    std::string text;
    // On a failed conversion the target is never opened, so nothing is written.
    if (ConvertToText(source, &text) != 1) return 0;
    CTextFileWriter writer;
    writer.Take(std::move(text));
    if (writer.WriteTo(target) != 1) {
        error_ = writer.GetErrorText();
        return 0;
    }
    return 1;
}

int CPgmcsvConverter::ConvertToText(const char* source, std::string* text) {
    error_.clear();
    fault_ = PgmcsvFault::None;
    // Resets every getter's value, so each one describes this run only.
    row_ = column_ = headers_ = 0;
    text->clear();
    try {
        return Run(source, text);
    } catch (const std::bad_alloc&) {
        error_ = CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR");
        return 0;
    }
}

int CPgmcsvConverter::Run(const char* source, std::string* out) {
    CTextFileReader reader;
    if (reader.Open(source) != 1) {
        error_ = reader.GetErrorText();
        return 0;
    }
    const auto& fields = definitions_.fields;
    const auto& base = definitions_.base;
    const bool repair = !fields.empty();
    // A repaired file is about as long as its CSV file; a damaged one grows
    // by its padding.
    if (const auto size = platform::files::fileSize(source); size && *size < (1u << 30)) {
        out->reserve(static_cast<std::size_t>(*size) + static_cast<std::size_t>(*size) / 8);
    }
    std::vector<std::string_view> values;
    std::vector<char> quoted;
    int row = 0;
    int record = 0;
    std::size_t expected = 0;
    bool baseOnly = false;
    struct Column {
        const PgmcsvField* field;
        int index;
    };
    std::vector<Column> columns;
    std::size_t line = 0;
    int read = 0;
    while ((read = reader.ReadRecord(&values, &quoted)) == 1) {
        ++row;
        // Headers are skipped only before the first data record, and at most three of them. A
        // fourth header-like row becomes record 1.
        if (record == 0 && headers_ < 3 && isHeader(values, quoted)) {
            ++headers_;
            continue;
        }
        ++record;
        // The whole record is scanned for separators before any repair. This is why the Checked
        // repair calls below can skip that test.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (CPgmcsvValueRepair::HasSeparator(values[i])) {
                return Fail(PgmcsvFault::Separator, row, static_cast<int>(i) + 1);
            }
        }
        if (record == 1) {
            expected = values.size();
            // With 5 fields and 2 base fields, 6 values mean all fields and 3 mean base fields
            // only. Any other count is forced to 6, so it fails the count check.
            if (repair) {
                baseOnly =
                    !base.empty() && expected == base.size() + 1 && expected != fields.size() + 1;
                if (expected != fields.size() + 1 && !baseOnly) expected = fields.size() + 1;
            }
        }
        if (values.size() != expected) {
            // Reports the first missing or first extra column: if 6 values are expected, 4 values
            // give column 5 and 8 values give column 7.
            const std::size_t column = values.size() < expected ? values.size() : expected;
            return Fail(PgmcsvFault::Count, row, static_cast<int>(column) + 1);
        }
        // Without definitions, the first value is copied unquoted as the record number and each
        // later value is quoted as read.
        if (!repair) {
            if (!values.empty()) out->append(values[0]);
            for (std::size_t i = 1; i < values.size(); ++i) {
                out->append(",\"");
                out->append(values[i]);
                out->push_back('"');
            }
            out->append("\r\n");
            continue;
        }
        // Each value is repaired straight into its place in the output: the
        // line's length is known from the fields. A fault ends the
        // conversion, and the output with it.
        const PgmcsvFault fault = CPgmcsvValueRepair::AppendCheckedNumber(
            values[0], definitions_.numberWidth, record, out);
        if (fault != PgmcsvFault::None) return Fail(fault, row, 1);
        if (record == 1) {
            // The field of each column after the record number (null for a
            // base index beyond the fields), and the bytes they take.
            columns.clear();
            // Each field takes its width plus a comma and two quotes: widths 4 and 10 give 2 + 7 +
            // 13 = 22 bytes.
            line = 2;  // CR LF
            for (std::size_t i = 1; i < expected; ++i) {
                const std::size_t index = baseOnly ? static_cast<std::size_t>(base[i - 1]) : i - 1;
                const PgmcsvField* field = index < fields.size() ? &fields[index] : nullptr;
                columns.push_back({field, static_cast<int>(index)});
                // A base index beyond the fields adds no bytes. Its column fails as a count fault
                // when the loop below reaches it.
                if (field != nullptr) line += CPgmcsvValueRepair::RepairedWidth(*field) + 3;
            }
        }
        const std::size_t start = out->size();
        // The line is sized first and then filled through a pointer. Any fault returns before the
        // line is complete, and the whole conversion is abandoned with it.
        out->resize(start + line);
        char* p = out->data() + start;
        for (std::size_t i = 1; i < values.size(); ++i) {
            const Column& column = columns[i - 1];
            if (column.field == nullptr)
                return Fail(PgmcsvFault::Count, row, static_cast<int>(i) + 1);
            *p++ = ',';
            *p++ = '"';
            const PgmcsvFault f =
                CPgmcsvValueRepair::WriteCheckedValue(values[i], *column.field, p);
            if (f != PgmcsvFault::None) {
                return Fail(f, row, static_cast<int>(i) + 1, column.index);
            }
            // Advances by exactly the repaired width, which WriteCheckedValue fills.
            p += CPgmcsvValueRepair::RepairedWidth(*column.field);
            *p++ = '"';
        }
        *p++ = '\r';
        *p = '\n';
    }
    // A result of 0 ends the loop normally, so an empty file converts to empty text; -1 is a read
    // error.
    if (read < 0) {
        error_ = reader.GetErrorText();
        return 0;
    }
    return 1;
}
