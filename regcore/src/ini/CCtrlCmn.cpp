/*
 * Implements CCtrlCmn's INI-file access and comma-list helpers. The INI methods wrap the
 * platform's private-profile calls and return 1 or 0. They clear their outputs first, so a failed
 * call leaves them empty or zero, and the value forms are built on the string forms. The list
 * methods join numbers with commas through CmbCSVAddVal and split text through DivideString. Each
 * split piece is parsed with atoiLike, so unparsable pieces become 0.
 */
#include "regcore/CCtrlCmn.h"

#include "ini/TextNumber.h"
#include "platform/profile.h"

#include <algorithm>
#include <new>
#include <string_view>

using platform::profile::GetPrivateProfileStringA;
using platform::profile::WritePrivateProfileStringA;

namespace {

constexpr uint32_t kValueBufferSize = 2048;

// Buffer sizes of the key list: a first read, then growing reads while the
// list is cut, up to a last size at which the list is taken as read.
constexpr uint32_t kKeyListFirstSize = 2048;
// For example, a first read returning 2046 or more leads to reads at 10240, 20480, and so on, up
// to 102400 bytes.
constexpr uint32_t kKeyListStep = 10240;
constexpr uint32_t kKeyListMaxSize = 102400;

}  // namespace

CCtrlCmn::~CCtrlCmn() = default;

// --- INI files --------------------------------------------------------------

int CCtrlCmn::GetIniFileString(const std::string& ini, const char* section, const char* key,
                               std::string& out) {
    out.clear();
    // A null key would list the key names instead of reading a value.
    if (section == nullptr || key == nullptr) return 0;
    char buffer[kValueBufferSize];
    const uint32_t n =
        GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, ini.c_str());
    // Because the default passed is "", an empty value and a missing key both give 0 here.
    if (n == 0) return 0;
    out.assign(buffer, n);
    return 1;
}

int CCtrlCmn::GetIniFileValue(const std::string& ini, const char* section, const char* key,
                              int* out) {
    if (out == nullptr) return 0;
    *out = 0;
    std::string text;
    // Only a missing or empty value returns 0. Text such as "abc" still returns 1, with *out set
    // to 0 by atoiLike.
    if (GetIniFileString(ini, section, key, text) == 0) return 0;
    *out = regcore::atoiLike(text.c_str());
    return 1;
}

int CCtrlCmn::SetIniFileString(const std::string& ini, const char* section, const char* key,
                               const char* value) {
    if (section == nullptr || key == nullptr || value == nullptr) return 0;
    return WritePrivateProfileStringA(section, key, value, ini.c_str()) != 0 ? 1 : 0;
}

int CCtrlCmn::SetIniFileValue(const std::string& ini, const char* section, const char* key,
                              int value) {
    // The number is written in decimal, for example -5 as "-5", so GetIniFileValue reads it back
    // unchanged.
    return SetIniFileString(ini, section, key, std::to_string(value).c_str());
}

int CCtrlCmn::DelScrOrKeyIniFile(const std::string& ini, const char* section, const char* key) {
    if (section == nullptr) return 0;
    // Because the value passed is null, a null key removes the whole section and a named key
    // removes only that key.
    return WritePrivateProfileStringA(section, key, nullptr, ini.c_str()) != 0 ? 1 : 0;
}

int CCtrlCmn::GetIniFileKeyList(const std::string& ini, const char* section,
                                std::vector<std::string>& list) {
    list.clear();
    // A null section gives an empty list and success, not failure.
    if (section == nullptr) return 1;

    std::vector<char> buffer;
    uint32_t size = kKeyListFirstSize;
    uint32_t length = 0;
    try {
        buffer.resize(size);
        length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, ini.c_str());
        // A returned length reaching two below the buffer size is taken as a sign that the list
        // may be cut.
        if (length >= kKeyListFirstSize - 2) {
            // The list may be cut: read again in a larger buffer, growing it
            // while the list still fills it.
            size = kKeyListStep;
            for (;;) {
                buffer.assign(size, '\0');
                length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size,
                                                  ini.c_str());
                // The loop stops once the list leaves at least two bytes free or the last size is
                // reached; in either case the last read is kept.
                if (length < size - 2 || size >= kKeyListMaxSize) break;
                size += kKeyListStep;
            }
        }
    } catch (const std::bad_alloc&) {
        // An allocation failure returns 0 with the list still empty.
        return 0;
    }

    // Zero-separated names within the reported length.
    length = std::min(length, size);
    std::size_t start = 0;
    // The scan runs through i == length, so a last name without a terminating zero is still taken,
    // while empty runs add nothing. For example, "A\0B\0" with length 4 yields "A" and "B".
    for (std::size_t i = 0; i <= length; ++i) {
        if (i == length || buffer[i] == '\0') {
            if (i > start) list.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    }
    return 1;
}

// --- Comma-separated lists --------------------------------------------------

void CCtrlCmn::CmbCSVAddStr(const char* str, std::string& target, int comma) {
    // A null str still adds the comma when one is asked for.
    if (str != nullptr) target += str;
    if (comma != 0) target += ',';
}

void CCtrlCmn::CmbCSVAddVal(int value, std::string& target, int comma) {
    target += std::to_string(value);
    if (comma != 0) target += ',';
}

void CCtrlCmn::CmbCSVDWord(const std::vector<uint32_t>* values, std::string& out) {
    out.clear();
    if (values == nullptr) return;
    // A comma goes after every value but the last, so {1,2,3} gives "1,2,3".
    for (std::size_t i = 0; i < values->size(); ++i)
        CmbCSVAddVal(static_cast<int>((*values)[i]), out, i + 1 < values->size() ? 1 : 0);
}

void CCtrlCmn::CmbCSVWord(const std::vector<uint16_t>* values, std::string& out) {
    out.clear();
    if (values == nullptr) return;
    for (std::size_t i = 0; i < values->size(); ++i)
        CmbCSVAddVal(static_cast<int>((*values)[i]), out, i + 1 < values->size() ? 1 : 0);
}

void CCtrlCmn::DivideString(const char* text, const char* separator,
                            std::vector<std::string>& out) {
    out.clear();
    const std::string_view rest0 = text != nullptr ? std::string_view(text) : std::string_view();
    const std::string_view sep =
        separator != nullptr ? std::string_view(separator) : std::string_view();
    std::string_view rest = rest0;
    // With a null or empty separator the text stays whole as one element. Otherwise the piece
    // after the last separator is always added, so "a,,b," gives "a", "", "b", "". Null text
    // yields one empty element.
    if (!sep.empty()) {
        for (std::size_t at = rest.find(sep); at != std::string_view::npos; at = rest.find(sep)) {
            out.emplace_back(rest.substr(0, at));
            rest.remove_prefix(at + sep.size());
        }
    }
    out.emplace_back(rest);
}

void CCtrlCmn::DivCSVString(const char* text, std::vector<std::string>& out) {
    DivideString(text, ",", out);
}

void CCtrlCmn::DivCSVDWord(const char* text, std::vector<uint32_t>& out) {
    out.clear();
    std::vector<std::string> parts;
    DivCSVString(text, parts);
    for (const std::string& part : parts)
        out.push_back(static_cast<uint32_t>(regcore::atoiLike(part.c_str())));
}

// Numbers outside 0..65535 wrap on the cast to uint16_t, so "70000" gives 4464.
void CCtrlCmn::DivCSVWord(const char* text, std::vector<uint16_t>& out) {
    out.clear();
    std::vector<std::string> parts;
    DivCSVString(text, parts);
    for (const std::string& part : parts)
        out.push_back(static_cast<uint16_t>(regcore::atoiLike(part.c_str())));
}

int CCtrlCmn::ChechValInArray(const std::vector<uint32_t>* values, unsigned long value) {
    if (values == nullptr) return 0;
    // The value is converted to uint32_t before the search, so an unsigned long wider than 32 bits
    // matches by its low 32 bits.
    return std::find(values->begin(), values->end(), static_cast<uint32_t>(value)) != values->end()
               ? 1
               : 0;
}

int CCtrlCmn::ChechValInArray(const std::vector<uint16_t>* values, unsigned short value) {
    if (values == nullptr) return 0;
    return std::find(values->begin(), values->end(), value) != values->end() ? 1 : 0;
}
