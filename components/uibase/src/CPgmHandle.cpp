/*
 * Reads, writes and searches program-item values in a program file. Each call reads the whole
 * file, lets PgmTextLayout locate the field, and converts between field text and values through
 * itemvalue. A single write goes through a one-entry CPgmItemBatch, so it shares the batch's
 * checks and replace. GetPGMItems checks every item first and then walks the records once,
 * locating all fields of a line together.
 */
#include "uibase/CPgmHandle.h"

#include "uibase/CPgmItemBatch.h"
#include "uibase/PgmTextLayout.h"

#include "PgmItemFile.h"
#include "PgmItemValue.h"

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>

using uibase::PgmTextLayout;
namespace itemfile = uibase::itemfile;
namespace itemvalue = uibase::itemvalue;

namespace {

std::optional<std::string> readFile(const std::string& path) {
    // An unset folder gives an empty path, which counts as an unreadable file; reads are limited
    // to itemfile::kMaxFileBytes.
    if (path.empty()) return std::nullopt;
    return platform::files::readWhole(path, itemfile::kMaxFileBytes);
}

std::optional<std::string_view> fieldText(std::string_view text, const PgmTextLayout& layout,
                                          const tagPGMITEMFINDDATA& find, int record) {
    // The field is found by the item's column and width; a line without a value of exactly that
    // width gives nothing.
    auto span = layout.locateValue(record, find.Column, find.Width);
    if (!span) return std::nullopt;
    return text.substr(span->offset, span->length);
}

// The text a search compares with.
std::optional<std::string> searchText(const tagPGMITEMFINDDATA& find, std::string_view field) {
    // Text and bytes are compared as their field text, so bytes match by their hexadecimal digits;
    // a number is decoded and compared as its decimal text.
    if (find.ValueType == kItemText || find.ValueType == kItemBytes) return std::string(field);
    auto value = itemvalue::decodeNumber(find, field);
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

bool matches(std::string_view value, std::string_view wanted, int option) {
    // Without kMatchCase both sides are folded to lower case byte by byte.
    auto fold = [&](char c) {
        return (option & CPgmHandle::kMatchCase) != 0
                   ? c
                   : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    auto equal = [&](char a, char b) { return fold(a) == fold(b); };
    // Trailing blanks of both sides are dropped first; e.g. "ABC  " matches "abc" as a whole value
    // without kMatchCase.
    if ((option & CPgmHandle::kMatchWholeValue) != 0) {
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        while (!wanted.empty() && wanted.back() == ' ') wanted.remove_suffix(1);
        return value.size() == wanted.size() &&
               std::equal(value.begin(), value.end(), wanted.begin(), equal);
    }
    // An empty wanted text matches every non-empty value: std::search returns the start for an
    // empty pattern, which equals the end only when the value is empty.
    return std::search(value.begin(), value.end(), wanted.begin(), wanted.end(), equal) !=
           value.end();
}

}  // namespace

int CPgmHandle::ReadItem(const tagPGMITEMFINDDATA* find, int record, void* buffer, int* size,
                         bool defaultCopy) const {
    // A negative size is refused before it is cast to size_t below.
    if (find == nullptr || buffer == nullptr || size == nullptr || *size < 0) return 0;
    if (!itemfile::usable(*find) || !itemfile::holdsRecord(*find, record)) return 0;
    // Each call reads the whole file; GetPGMItems reads many records in one pass.
    auto text = readFile(PgmFilePath(find->Program, defaultCopy));
    if (!text) return 0;
    PgmTextLayout layout(*text);
    auto field = fieldText(*text, layout, *find, record);
    if (!field) return 0;
    auto value = itemvalue::decode(*find, *field);
    if (!value) return 0;
    // Only a text gets a terminating zero byte, and that byte is not counted in the returned size.
    const bool terminate = find->ValueType == kItemText;
    const std::size_t needed = value->size() + (terminate ? 1 : 0);
    // E.g. a 10-character text needs 11 bytes: with *size 10 the call returns 0 and sets *size to
    // 11, leaving the buffer untouched.
    if (needed > static_cast<std::size_t>(*size)) {
        *size = static_cast<int>(needed);
        return 0;
    }
    std::memcpy(buffer, value->data(), value->size());
    if (terminate) static_cast<char*>(buffer)[value->size()] = '\0';
    *size = static_cast<int>(value->size());
    return 1;
}

int CPgmHandle::GetPGMItem(const tagPGMITEMFINDDATA* find, int record, void* buffer,
                           int* size) const {
    return ReadItem(find, record, buffer, size, false);
}

int CPgmHandle::GetDefPGMItem(const tagPGMITEMFINDDATA* find, int record, void* buffer,
                              int* size) const {
    return ReadItem(find, record, buffer, size, true);
}

int CPgmHandle::SetPGMItem(const tagPGMITEMFINDDATA* find, int record, const void* data,
                           int size) const {
    // A one-write batch gives a single write the same checks, locking and replace as several
    // writes.
    CPgmItemBatch batch(*this);
    if (batch.Add(find, record, data, size) == 0) return 0;
    return batch.Commit();
}

int CPgmHandle::GetPGMItems(const tagPGMITEMFINDDATA* finds, int itemCount, int first, int count,
                            std::vector<tagPGMITEMDATA>* items, int start) const {
    // Capping count and start at kMaxRecords keeps start + count small, so the arrays cannot grow
    // without bound.
    if (finds == nullptr || items == nullptr || itemCount < 1 || first < 1 || count < 1 ||
        start < 0 || count > PgmTextLayout::kMaxRecords || start > PgmTextLayout::kMaxRecords)
        return 0;
    int program = -1;
    for (int i = 0; i < itemCount; ++i) {
        const tagPGMITEMFINDDATA& find = finds[i];
        // An all-zero find data is an item the definition lacks; it is skipped here and below, and
        // its array keeps its contents.
        if (itemfile::empty(find)) continue;
        if (!itemfile::usable(find) || (program >= 0 && find.Program != program)) return 0;
        // Keeps first + count - 1 from overflowing before holdsRecord sees it; e.g. first INT_MAX
        // with count 2 is refused.
        if (first > INT_MAX - (count - 1)) return 0;  // records beyond any item
        if (!itemfile::holdsRecord(find, first) || !itemfile::holdsRecord(find, first + count - 1))
            return 0;
        program = find.Program;
    }
    // When every find data is empty there is no file to read, and success is reported.
    if (program < 0) return 1;  // nothing to read
    auto text = readFile(PgmFilePath(program, false));
    if (!text) return 0;
    PgmTextLayout layout(*text);
    if (!layout.valid()) return 0;
    // The items to read, in order: their fields, and where their values go.
    const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(count);
    std::vector<PgmTextLayout::Field> fields;
    std::vector<const tagPGMITEMFINDDATA*> read;
    std::vector<tagPGMITEMDATA*> values;
    for (int i = 0; i < itemCount; ++i) {
        if (itemfile::empty(finds[i])) continue;
        // Arrays only grow, so entries before `start` and from `end` on keep their old values.
        if (items[i].size() < end) items[i].resize(end);
        fields.push_back({finds[i].Column, finds[i].Width});
        read.push_back(&finds[i]);
        // Each array is resized once, before its pointer is taken, so the pointer stays valid for
        // the walk.
        values.push_back(items[i].data() + start);
    }
    // Record by record: each line is found and its commas counted once for
    // all items.
    const int fieldCount = static_cast<int>(fields.size());
    std::vector<PgmTextLayout::Span> spans(fields.size());
    PgmTextLayout::Walk walk;
    for (int k = 0; k < count; ++k) {
        const int record = first + k;
        // The walk carries the read position from record to record, so records read in order cost
        // one pass over the file.
        const int found = layout.readFields(record, walk, fields.data(), fieldCount, spans.data());
        for (int j = 0; j < fieldCount; ++j) {
            // A field missing in any record fails the whole call, with the arrays partly filled.
            if (j >= found) return 0;
            const tagPGMITEMFINDDATA& find = *read[static_cast<std::size_t>(j)];
            const PgmTextLayout::Span span = spans[static_cast<std::size_t>(j)];
            const std::string_view field(text->data() + span.offset, span.length);
            tagPGMITEMDATA& data = values[static_cast<std::size_t>(j)][k];
            // A number goes to Value with Text cleared, a text to Text with Value 0, and any other
            // type is decoded as bytes into Text.
            if (find.ValueType == kItemDecimal || find.ValueType == kItemHex) {
                if (!itemvalue::decodeNumber(find, field, data.Value)) return 0;
                data.Text.clear();
            } else if (find.ValueType == kItemText) {
                data.Text.assign(field.data(), field.size());
                data.Value = 0;
            } else {
                auto bytes = itemvalue::decode(find, field);
                if (!bytes) return 0;
                data.Text = std::move(*bytes);
                data.Value = 0;
            }
            // Entries never reached keep their old Record.
            data.Record = record;
        }
    }
    return 1;
}

int CPgmHandle::SearchPGMItem(const tagPGMITEMFINDDATA* find, int start, const char* text, int size,
                              int direction, int option, int /*reserved*/) const {
    if (find == nullptr || text == nullptr || size < 0 || !itemfile::usable(*find)) return -1;
    if (direction != kSearchUp && direction != kSearchDown) return -1;
    if (!itemfile::holdsRecord(*find, start)) return -1;
    // The wanted text stops at its first zero byte within `size` bytes; e.g. "ab\0cd" with size 5
    // searches for "ab".
    const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(size));
    std::string_view wanted(
        text, nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
                             : static_cast<std::size_t>(size));
    auto file = readFile(PgmFilePath(find->Program, false));
    if (!file) return -1;
    PgmTextLayout layout(*file);
    if (!layout.valid()) return -1;
    // A single value has only its first record, so the search covers just that record.
    const int last = find->PerRecord == 1 ? find->Record + find->Count - 1 : find->Record;
    const int step = direction == kSearchDown ? 1 : -1;
    // The loop stops at the item's first or last record without wrapping; e.g. start 5 going up in
    // an item of records 3 to 8 tries 5, 4 and 3.
    for (int record = start; record >= find->Record && record <= last; record += step) {
        auto field = fieldText(*file, layout, *find, record);
        if (!field) continue;  // a damaged line is not a match
        auto value = searchText(*find, *field);
        // A number that does not decode is passed over, like a damaged line.
        if (value && matches(*value, wanted, option)) return record;
    }
    // 0 means the whole range was tried without a match, unlike -1 for unusable input.
    return 0;
}
