/*
 * Builds a ModelDefinition from one parsed view of a model INI. List keys become sorted sets or
 * ordered unique lists, PGMFILES becomes numbered titles, and each FILE%04d section becomes
 * validated field definitions. All parsing happens once in the constructor; afterwards the object
 * is read-only. Damaged entries are skipped, not reported.
 */
#include "ModelDefinition.h"

#include "CharBoundary.h"
#include "NumberText.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace tl40ini {

namespace {

using platform::profile::View;

std::string_view valueOf(const View& view, std::string_view section, std::string_view key) {
    const std::string* value = view.find(section, key);
    return value != nullptr ? std::string_view(*value) : std::string_view();
}

// Sorted and deduplicated so that contains() can binary-search; the list order is lost.
std::vector<int> sortedList(std::string_view text) {
    std::vector<int> list = parseNumberList(text);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// Keeps first occurrences in list order: "3,1,3,2" gives 3,1,2.
std::vector<int> orderedList(std::string_view text) {
    std::vector<int> list;
    for (int n : parseNumberList(text))
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
    return list;
}

// The file number of a section named "FILE%04d" (any letter case), else -1.
int fileNumberOf(std::string_view section) {
    if (section.size() != 8) return -1;
    // Clearing bit 0x20 folds lower-case letters to upper case, so "file0012" gives 12.
    for (int i = 0; i < 4; ++i)
        if ((section[i] & ~0x20) != "FILE"[i]) return -1;
    int number = 0;
    for (char c : section.substr(4)) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// A number key of "PGMFILES": digits only.
int fileNumberKey(std::string_view key) {
    // Nine digits keep the value below INT_MAX, so the loop cannot overflow.
    if (key.empty() || key.size() > 9) return -1;
    int number = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "column,id,width,type" when all four are numbers in their ranges.
bool parseField(std::string_view text, FieldDef& field) {
    int parts[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        // The first three parts need a following comma and the fourth must have none, so both
        // "1,2,3" and "1,2,3,4,5" fail.
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        auto n = parseNumber(text.substr(0, comma));
        if (!n) return false;
        parts[i] = *n;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    field.column = parts[0];
    field.id = parts[1];
    field.width = parts[2];
    field.type = parts[3];
    // Type is not range-checked; only column, id and width are.
    return field.column >= 1 && field.column <= ModelDefinition::kMaxColumn && field.id >= 1 &&
           field.width >= 1 && field.width <= ModelDefinition::kMaxWidth;
}

}  // namespace

ModelDefinition::ModelDefinition(View view) : view_(std::move(view)) {
    dataFiles_ = sortedList(valueOf(view_, "FILE_INF", "DATAFILES"));
    barcodeFields_ = sortedList(valueOf(view_, "FILE_INF", "BARCODEFIELDS"));
    baseFields_ = sortedList(valueOf(view_, "FILE_IMPORT", "BASEFIELDS"));
    exportFiles_ = orderedList(valueOf(view_, "FILE_EXPORT", "FILES"));
    importFiles_ = orderedList(valueOf(view_, "FILE_IMPORT", "FILES"));
    exportFolder_ = valueOf(view_, "FILE_EXPORT", "INIPATH");
    importFolder_ = valueOf(view_, "FILE_IMPORT", "INIPATH");

    // Keys are taken in the view's order, and a repeated number keeps only its first title.
    if (const auto* keys = view_.keys("PGMFILES")) {
        std::set<int> seen;
        for (const std::string& key : *keys) {
            const int number = fileNumberKey(key);
            if (number < 0 || !seen.insert(number).second) continue;
            programFiles_.emplace_back(number, std::string(valueOf(view_, "PGMFILES", key)));
        }
    }
    for (const std::string& section : view_.sections()) {
        const int number = fileNumberOf(section);
        // Sections whose names differ only in letter case give the same number; only the first one
        // read is kept.
        if (number >= 0 && files_.find(number) == files_.end()) readFile(number, section);
    }
}

void ModelDefinition::readFile(int fileNo, const std::string& section) {
    // operator[] creates the entry even when no field turns out valid; fields() then treats the
    // empty vector as absent.
    std::vector<FieldDef>& fields = files_[fileNo];
    const long long declared = leadingNumber(valueOf(view_, section, "FIELDCNT"));
    // leadingNumber plus the clamp means "12abc" gives 12 and a negative count reads no keys.
    const int count = static_cast<int>(std::clamp<long long>(declared, 0, kMaxFieldCount));
    std::set<int> columns;
    char key[16];
    for (int k = 1; k <= count; ++k) {
        std::snprintf(key, sizeof key, "F%03d", k);
        FieldDef field;
        if (!parseField(valueOf(view_, section, key), field)) continue;
        if (!columns.insert(field.column).second) continue;  // the first of a column wins

        std::snprintf(key, sizeof key, "F%03dD", k);
        field.caption = cutOnCharBoundary(valueOf(view_, section, key), kMaxCaption);
        std::snprintf(key, sizeof key, "F%03dE", k);
        if (auto editable = parseNumber(valueOf(view_, section, key)))
            field.editable = *editable != 0 ? 1 : 0;
        std::snprintf(key, sizeof key, "F%03dM", k);
        const std::string_view mask = valueOf(view_, section, key);
        // The mask is cut to the field's width and kMaxMask, then each non-hex character becomes
        // '0'. A width 4 field with mask "1G2345" keeps "1023".
        field.mask.assign(
            mask.substr(0, std::min<std::size_t>(static_cast<std::size_t>(field.width), kMaxMask)));
        for (char& c : field.mask)
            if (hexValue(c) < 0) c = '0';
        std::snprintf(key, sizeof key, "%d", field.id);
        // Titles are looked up by field id in FIELD_TITLES, which all files of the model share.
        field.title = cutOnCharBoundary(valueOf(view_, "FIELD_TITLES", key), kMaxCaption);
        fields.push_back(std::move(field));
    }
    // Fields come out in column order whatever their F-key order; columns are already unique at
    // this point.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FieldDef& a, const FieldDef& b) { return a.column < b.column; });
}

const std::vector<FieldDef>* ModelDefinition::fields(int fileNo) const {
    auto it = files_.find(fileNo);
    // An empty field list answers null, the same as a file that is not described.
    return it == files_.end() || it->second.empty() ? nullptr : &it->second;
}

bool ModelDefinition::contains(const std::vector<int>& sorted, int value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

}  // namespace tl40ini
