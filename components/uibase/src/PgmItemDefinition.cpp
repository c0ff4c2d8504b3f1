/*
 * Reads program item definitions from the model INI text, where a program's section holds a field
 * count, four-number field lines and five-number item lines, all split by parseNumbers. findItem
 * and valueList open one profile view and pass it to findItemIn, which checks the item line, its
 * field and that field's column before filling the find data. valueList then reads the item's list
 * key from that same view. isDataFile reads one string on its own and matches the program against
 * each element.
 */
#include "PgmItemDefinition.h"

#include "platform/profile.h"

#include <cstdio>

namespace uibase::itemdef {

namespace {

// Upper limits for the checks below; a FIELDCNT above kMaxFieldCount is clipped to it, not
// rejected.
constexpr int kMaxFieldCount = 999;
constexpr int kMaxWidth = 1024;
constexpr int kMaxColumn = 999;
constexpr int kMaxItemRecords = 99999;

// Program 7 gives FILE0007; findItemIn only passes programs 0 to 9999.
std::string sectionOf(int program) {
    char name[32];
    std::snprintf(name, sizeof name, "FILE%04d", program);
    return name;
}

std::string keyOf(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

struct Field {
    int column;
    int id;
    int width;
    int type;
};

// One item asks the INI for up to a thousand keys: they are looked up in one
// view of its parse, so the file is checked for changes once per question,
// and every answer comes from the same state of the file.
using platform::profile::View;

// Field `number` from its four-number line, in the order column, id, width, type; nothing when the
// key is missing, the count is not four, or column is outside 1..999, width outside 1..1024, id
// below 1 or type below 0.
std::optional<Field> readField(const View& ini, const std::string& section, int number) {
    const std::string* text = ini.find(section, keyOf("F%03d", number));
    if (text == nullptr) return std::nullopt;
    auto values = parseNumbers(*text);
    if (!values || values->size() != 4) return std::nullopt;
    Field f{static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
            static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
    if ((*values)[0] < 1 || (*values)[0] > kMaxColumn || (*values)[1] < 1 ||
        (*values)[1] > 0x7fffffff || (*values)[2] < 1 || (*values)[2] > kMaxWidth ||
        (*values)[3] < 0 || (*values)[3] > 0x7fffffff)
        return std::nullopt;
    return f;
}

// A missing key, a value that is not one number, or a negative value gives 0; 1500 gives 999.
int fieldCount(const View& ini, const std::string& section) {
    const std::string* text = ini.find(section, "FIELDCNT");
    if (text == nullptr) return 0;
    auto values = parseNumbers(*text);
    if (!values || values->size() != 1) return 0;
    int64_t n = (*values)[0];
    if (n < 0) return 0;
    return n > kMaxFieldCount ? kMaxFieldCount : static_cast<int>(n);
}

}  // namespace

// Elements are split at commas, trimmed of spaces and tabs, and read as an optional sign and
// digits. An empty element, as in "1,,2" or "1,", rejects the whole text. The running value stops
// past 2147483648, so "-2147483648" passes and "2147483648" fails at the final check.
std::optional<std::vector<int64_t>> parseNumbers(const std::string& text) {
    std::vector<int64_t> out;
    std::size_t at = 0;
    // Only a text of spaces is an empty list; a text of tabs reaches the loop and fails as an
    // empty element.
    if (text.find_first_not_of(' ') == std::string::npos) return out;
    while (true) {
        std::size_t comma = text.find(',', at);
        std::string element =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        std::size_t b = element.find_first_not_of(" \t");
        std::size_t e = element.find_last_not_of(" \t");
        if (b == std::string::npos) return std::nullopt;
        element = element.substr(b, e - b + 1);
        std::size_t i = 0;
        bool negative = false;
        if (element[0] == '-' || element[0] == '+') {
            negative = element[0] == '-';
            i = 1;
        }
        if (i == element.size()) return std::nullopt;
        int64_t value = 0;
        for (; i < element.size(); ++i) {
            char c = element[i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            if (value > 2147483648LL) return std::nullopt;
        }
        value = negative ? -value : value;
        if (value > 2147483647LL) return std::nullopt;
        out.push_back(value);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

namespace {

// The item line holds field number, first record, record count, per-record flag and value type, in
// that order.
bool findItemIn(const View& ini, int program, int item, tagPGMITEMFINDDATA& find) {
    if (program < 0 || program > 9999 || item < 1 || item > 999) return false;
    const std::string section = sectionOf(program);
    const std::string* text = ini.find(section, keyOf("I%03d", item));
    if (text == nullptr) return false;
    auto values = parseNumbers(*text);
    if (!values || values->size() != 5) return false;
    const int64_t fieldNo = (*values)[0], first = (*values)[1], perRecord = (*values)[3],
                  valueType = (*values)[4];
    int64_t count = (*values)[2];
    if (fieldNo < 1 || fieldNo > fieldCount(ini, section)) return false;
    if (first < 1 || first > kMaxItemRecords || count < 1 || count > kMaxItemRecords) return false;
    if (perRecord != 0 && perRecord != 1) return false;
    if (valueType < kItemText || valueType > kItemBytes) return false;
    // An item that is not per record covers one record, whatever count the line gives.
    if (perRecord == 0) count = 1;
    auto field = readField(ini, section, static_cast<int>(fieldNo));
    if (!field) return false;
    // Of two fields with one column the first is the field; a later one is not.
    for (int other = 1; other < fieldNo; ++other) {
        auto f = readField(ini, section, other);
        if (f && f->column == field->column) return false;
    }
    // A bytes item takes two hex digits per byte, so its width must be even.
    if (valueType == kItemBytes && field->width % 2 != 0) return false;
    // Reached only when every check passed, so on failure `find` keeps its old contents; RecordArg
    // starts equal to Record.
    find = tagPGMITEMFINDDATA{};
    find.Program = program;
    find.PerRecord = static_cast<int32_t>(perRecord);
    find.Record = static_cast<int32_t>(first);
    find.Count = static_cast<int32_t>(count);
    find.Item = item;
    find.ValueType = static_cast<int32_t>(valueType);
    find.RecordArg = static_cast<int32_t>(first);
    find.Width = field->width;
    find.Column = field->column;
    find.FieldType = field->type;
    return true;
}

}  // namespace

bool findItem(const std::string& ini, int program, int item, tagPGMITEMFINDDATA& find) {
    if (ini.empty()) return false;
    return findItemIn(platform::profile::view(ini), program, item, find);
}

// The item must be valid before its list key is read; parseNumbers already keeps each element
// within 32 bits.
std::optional<std::vector<int32_t>> valueList(const std::string& ini, int program, int item) {
    if (ini.empty()) return std::nullopt;
    const View view = platform::profile::view(ini);
    tagPGMITEMFINDDATA find{};
    if (!findItemIn(view, program, item, find)) return std::nullopt;
    const std::string* text = view.find(sectionOf(program), keyOf("I%03dL", item));
    if (text == nullptr) return std::nullopt;
    auto values = parseNumbers(*text);
    if (!values || values->empty()) return std::nullopt;
    return std::vector<int32_t>(values->begin(), values->end());
}

bool isDataFile(const std::string& ini, int program) {
    auto text = platform::profile::readString(ini, "FILE_INF", "DATAFILES");
    if (!text) return false;
    // One bad element does not hide the others: split loosely here.
    std::size_t at = 0;
    // With DATAFILES "3,x,7" and program 7, the bad element x fails alone and 7 still matches.
    while (at <= text->size()) {
        std::size_t comma = text->find(',', at);
        auto one = parseNumbers(
            text->substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (one && one->size() == 1 && (*one)[0] == program) return true;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return false;
}

}  // namespace uibase::itemdef
