/*
 * Parses INI text into an index for case-insensitive lookup, and rewrites INI text for single
 * edits. Both share splitLines, which records each line's text without its ending together with
 * its byte span, and sectionName, isComment and entry, which classify lines. IniIndex::parse keeps
 * the first section of each name and the first value of each key in FoldMap tables. editIniText
 * copies the original bytes by line spans and changes only the lines that a write or delete
 * concerns.
 */
#include "inidocument.h"

#include "ascii.h"

namespace platform::profile::detail {

using platform::detail::equalsNoCase;
using platform::detail::foldChar;
using platform::detail::trim;

// This must fold exactly as equalsNoCase does; otherwise keys that FoldEqual finds equal could
// hash differently, and lookups would miss.
std::size_t FoldHash::operator()(std::string_view text) const noexcept {
    // FNV-1a over the folded bytes.
    std::size_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(foldChar(c));
        h *= 1099511628211ull;
    }
    return h;
}

bool FoldEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return equalsNoCase(a, b);
}

namespace {

struct Line {
    std::string_view text;  // without its line ending
    std::size_t begin = 0;  // offset of the line in the file
    std::size_t end = 0;    // offset after its line ending
};

// For example, "a\r\nb" gives {"a",0,3} and {"b",3,4}. A trailing newline adds no empty line, and
// empty text gives no lines.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
        std::string_view line =
            text.substr(pos, (eol == std::string_view::npos ? text.size() : eol) - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({line, pos, next});
        pos = next;
    }
    return lines;
}

// The name of a section header line, or nothing for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
    // For example, "  [ Main ] ;x" gives "Main". Without a ']' the name runs to the end of the
    // line, and text after ']' is ignored.
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    std::size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return trim(line);
}

bool isComment(std::string_view line) {
    line = trim(line);
    return !line.empty() && line.front() == ';';
}

// Key and raw value of an entry line.
std::optional<std::pair<std::string_view, std::string_view>> entry(std::string_view line) {
    // The line is split at the first '=', so values may contain '='. Only the key is trimmed, and
    // the raw value is left for cleanValue.
    if (isComment(line)) return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::make_pair(trim(line.substr(0, eq)), line.substr(eq + 1));
}

}  // namespace

// For example, "  'a b'  " gives a b. Mismatched ends such as "x' keep their quotes, and a lone
// quote stays because at least two characters are needed.
std::string_view cleanValue(std::string_view raw) {
    std::string_view v = trim(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Lines before the first header, and lines in a repeated section, are skipped because current is
// null there. keyNames records every entry line including duplicates, while values keeps only the
// first value of each key.
IniIndex IniIndex::parse(std::string_view text) {
    IniIndex index;
    Section* current = nullptr;
    for (const Line& line : splitLines(text)) {
        if (auto name = sectionName(line.text)) {
            auto [it, inserted] =
                index.sectionIndex_.try_emplace(std::string(*name), index.sections_.size());
            if (inserted) {
                index.sectionNames_.emplace_back(*name);
                index.sections_.emplace_back();
            }
            // A repeated section is never read (the first one wins).
            current = inserted ? &index.sections_[it->second] : nullptr;
            continue;
        }
        if (current == nullptr) continue;
        if (auto kv = entry(line.text)) {
            current->keyNames.emplace_back(kv->first);
            current->values.try_emplace(std::string(kv->first),
                                        std::string(cleanValue(kv->second)));
        }
    }
    return index;
}

const std::string* IniIndex::find(std::string_view section, std::string_view key) const {
    auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.values.find(key);
    return k == sec.values.end() ? nullptr : &k->second;
}

const std::vector<std::string>* IniIndex::keys(std::string_view section) const {
    auto s = sectionIndex_.find(section);
    return s == sectionIndex_.end() ? nullptr : &sections_[s->second].keyNames;
}

std::string editIniText(std::string_view text, std::string_view section, const char* key,
                        const char* value) {
    const std::vector<Line> lines = splitLines(text);
    // Text that contains any CRLF gets CRLF for new lines; empty text also gets CRLF.
    const std::string eol = text.find("\r\n") != std::string_view::npos || text.empty()
                                ? std::string("\r\n")
                                : std::string("\n");

    // Locate the first section of that name: its header and its last line.
    std::size_t header = lines.size(), last = lines.size();
    // After the loop, last holds the next header after the first matching one, or lines.size()
    // when that section runs to the end of the file. Later sections with the same name are left
    // untouched.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lines[i].text);
        if (!name) continue;
        if (header == lines.size()) {
            if (equalsNoCase(*name, section)) header = i;
        } else {
            last = i;
            break;
        }
    }

    std::string out;
    out.reserve(text.size() + 64);
    auto newLine = [&](std::string_view k, std::string_view v) {
        out.append(k);
        out += '=';
        out.append(v);
        out += eol;
    };
    auto ensureEndsWithNewline = [&] {
        if (!out.empty() && out.back() != '\n') out += eol;
    };

    // For example, writing K=V to section S of "a=1" (no trailing newline) gives "a=1", eol,
    // "[S]", eol, "K=V", eol.
    if (header == lines.size()) {
        // No such section: only a write adds it, at the end.
        out.assign(text);
        if (key == nullptr || value == nullptr) return out;
        ensureEndsWithNewline();
        out += '[';
        out.append(section);
        out += ']';
        out += eol;
        newLine(key, value);
        return out;
    }

    const std::size_t sectionEnd = last;  // first line after the section
    // Deleting a section drops everything from its header through its last line, including line
    // endings, and keeps the text before and after it.
    if (key == nullptr) {
        out.append(text.substr(0, lines[header].begin));
        if (sectionEnd < lines.size()) out.append(text.substr(lines[sectionEnd].begin));
        return out;
    }

    // Find the key line inside the section and the last non-blank line.
    std::size_t keyLine = lines.size(), lastFilled = header;
    // Only the first matching entry in the section is changed, and comment lines never match
    // because entry rejects them.
    for (std::size_t i = header + 1; i < sectionEnd; ++i) {
        if (!trim(lines[i].text).empty()) lastFilled = i;
        auto kv = entry(lines[i].text);
        if (keyLine == lines.size() && kv && equalsNoCase(kv->first, key)) keyLine = i;
    }

    if (keyLine < lines.size()) {
        out.append(text.substr(0, lines[keyLine].begin));
        if (value != nullptr) {
            // Keep the key as the file spells it and the line's own ending.
            auto kv = entry(lines[keyLine].text);
            out.append(kv->first);
            out += '=';
            out.append(value);
            // This copies the key line's original ending: \r\n, \n, or nothing.
            out.append(text.substr(
                lines[keyLine].begin + lines[keyLine].text.size(),
                lines[keyLine].end - lines[keyLine].begin - lines[keyLine].text.size()));
            // When the key line was the file's final line and had no ending, eol is added.
            if (lines[keyLine].end == text.size() && text.back() != '\n') out += eol;
        }
        // For a delete, this skips the key line and its ending entirely.
        out.append(text.substr(lines[keyLine].end));
        return out;
    }
    if (value == nullptr) return std::string(text);  // nothing to delete

    // A new key goes right after the section's last non-blank line, or after the header when the
    // section is empty, so blank lines before the next section stay after it.
    out.append(text.substr(0, lines[lastFilled].end));
    ensureEndsWithNewline();
    newLine(key, value);
    out.append(text.substr(lines[lastFilled].end));
    return out;
}

}  // namespace platform::profile::detail
