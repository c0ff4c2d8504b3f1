/*
 * Reads and writes the text form of a registry hive. parse walks the text line by line, takes the
 * current key from each bracketed header line, and adds each quoted name=value line to that key
 * through setValue. serialize writes a fixed header line, then each key and its values in stored
 * order. quote and unquote escape and unescape names and strings. Keys and values sit in vectors
 * that are searched linearly with case-insensitive comparison, so findKey, holdsKey and ensureKey
 * cost time linear in the number of keys.
 */
#include "hive.h"

#include "ascii.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace platform::registry::detail {

using platform::detail::equalsNoCase;

namespace {

constexpr std::string_view kHeader = "ECRTL40 registry hive 1";

// Backslash, quote, newline, carriage return and tab are escaped by name, and other control bytes
// and DEL become \xHH, so a byte 0x01 becomes \x01. Because c is unsigned, bytes 0x80 and above
// pass through unchanged.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Four characters and the terminator fit, because c is at most 0x7f in this
                    // branch.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

// It returns -1 for a character that is not a hex digit, which lets unquote reject the escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string at the front of `text` and advances past it.
std::optional<std::string> unquote(std::string_view& text) {
    // On failure, text is left untouched, because remove_prefix runs only when the closing quote
    // is found. Any escape other than the six that quote writes fails the whole string.
    if (text.empty() || text.front() != '"') return std::nullopt;
    std::string out;
    std::size_t i = 1;
    while (i < text.size()) {
        char c = text[i++];
        if (c == '"') {
            text.remove_prefix(i);
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= text.size()) return std::nullopt;
        char e = text[i++];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // \x needs exactly two more characters, so a trailing "\x4" fails instead of
                // reading past the end.
                if (i + 2 > text.size()) return std::nullopt;
                int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                // For example, "\x7f" gives hi 7 and lo 15, which makes byte 127.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;  // unterminated
}

// Only two forms are accepted: "name"=sz:"text" with nothing after the closing quote, and
// "name"=dword:HEX with one to eight hex digits. No spaces are allowed around '=', and any other
// line yields nullopt so that parse drops it.
std::optional<NamedValue> parseValueLine(std::string_view line) {
    auto name = unquote(line);
    if (!name || line.empty() || line.front() != '=') return std::nullopt;
    line.remove_prefix(1);
    NamedValue nv;
    nv.name = std::move(*name);
    if (line.starts_with("sz:")) {
        line.remove_prefix(3);
        auto text = unquote(line);
        if (!text || !line.empty()) return std::nullopt;
        nv.value.type = ValueType::String;
        nv.value.text = std::move(*text);
        return nv;
    }
    if (line.starts_with("dword:")) {
        line.remove_prefix(6);
        // Eight digits at most keep the value within uint32_t, so from_chars cannot overflow.
        if (line.empty() || line.size() > 8) return std::nullopt;
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v, 16);
        if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
        nv.value.type = ValueType::DWord;
        nv.value.dword = v;
        return nv;
    }
    return std::nullopt;
}

}  // namespace

// The header line that serialize writes is skipped here because it comes before any key, while
// current is still null. A header without a closing bracket sets current to null, which drops the
// value lines after it until the next valid header. Repeated headers merge into one key through
// ensureKey, and a repeated value name overwrites the earlier value.
HiveData HiveData::parse(std::string_view text) {
    HiveData hive;
    Key* current = nullptr;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // When the last line has no newline, npos makes it consume the rest of the text.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            current = nullptr;
            if (line.size() >= 2 && line.back() == ']')
                current = &hive.ensureKey(line.substr(1, line.size() - 2));
            continue;
        }
        if (current == nullptr) continue;
        if (auto nv = parseValueLine(line)) setValue(*current, nv->name, nv->value);
    }
    return hive;
}

// Any type other than DWord is written as sz:. Names and strings pass through quote, so parse
// reads them back unchanged, but key paths are written raw between brackets.
std::string HiveData::serialize() const {
    std::string out(kHeader);
    out += '\n';
    for (const Key& key : keys_) {
        out += '[';
        out += key.path;
        out += "]\n";
        for (const NamedValue& nv : key.values) {
            out += quote(nv.name);
            if (nv.value.type == ValueType::DWord) {
                char hex[24];
                // %08x always gives exactly eight digits for a uint32_t, so 10 is written as
                // 0000000a, which matches the limit parseValueLine enforces.
                std::snprintf(hex, sizeof hex, "=dword:%08x\n", nv.value.dword);
                out += hex;
            } else {
                out += "=sz:";
                out += quote(nv.value.text);
                out += '\n';
            }
        }
    }
    return out;
}

const Key* HiveData::findKey(std::string_view path) const {
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const Key& k) { return equalsNoCase(k.path, path); });
    // The pointer points into keys_ and becomes invalid when ensureKey appends.
    return it == keys_.end() ? nullptr : &*it;
}

bool HiveData::holdsKey(std::string_view path) const {
    if (findKey(path) != nullptr) return true;
    // A key below it ("path\\...") cannot exist without it.
    return std::any_of(keys_.begin(), keys_.end(), [&](const Key& k) {
        // For example, path "A\B" matches the stored "a\b\c": the size 5 is greater than 3+1,
        // index 3 holds a backslash, and the first three characters equal "A\B" when case is
        // ignored. "A\Bc" does not match because index 3 holds 'c'.
        return k.path.size() > path.size() + 1 && k.path[path.size()] == '\\' &&
               equalsNoCase(std::string_view(k.path).substr(0, path.size()), path);
    });
}

// An existing key found when case is ignored is returned with its stored spelling kept. Otherwise
// a new key is appended with the spelling given here.
Key& HiveData::ensureKey(std::string_view path) {
    if (const Key* found = findKey(path)) return const_cast<Key&>(*found);
    keys_.push_back(Key{std::string(path), {}});
    return keys_.back();
}

const NamedValue* findValue(const Key& key, std::string_view name) {
    auto it = std::find_if(key.values.begin(), key.values.end(),
                           [&](const NamedValue& v) { return equalsNoCase(v.name, name); });
    return it == key.values.end() ? nullptr : &*it;
}

void setValue(Key& key, std::string_view name, const Value& value) {
    // Replacing a value keeps the stored name's spelling and its position; only new names are
    // appended.
    if (const NamedValue* found = findValue(key, name)) {
        const_cast<NamedValue*>(found)->value = value;
        return;
    }
    key.values.push_back(NamedValue{std::string(name), value});
}

void removeValue(Key& key, std::string_view name) {
    // Every value whose name matches when case is ignored is removed, not just the first.
    std::erase_if(key.values, [&](const NamedValue& v) { return equalsNoCase(v.name, name); });
}

}  // namespace platform::registry::detail
