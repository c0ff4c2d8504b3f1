/*
 * Reads and edits INI-style profile files the way the Windows private-profile calls do. Reads come
 * from detail::cachedIndex, a parsed index per path, which View keeps so that several lookups
 * share one parse. Each edit rewrites the whole text with detail::editIniText under a lock on the
 * file's folder, replaces the file atomically and calls detail::invalidate so the next read parses
 * the file again. Batch gathers edits in memory and writes them in one commit.
 */
#include "platform/profile.h"

#include "ascii.h"
#include "inicache.h"
#include "inidocument.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform::profile {

namespace fs = std::filesystem;

namespace {

// The limit passed to files::readWhole for the text read before an edit: 64 << 20 is 67108864
// bytes.
constexpr std::size_t kMaxFileBytes = 64u << 20;

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Copies a zero-separated list of names into buffer with the Windows
// truncation rule.
uint32_t copyList(const std::vector<std::string>& names, char* buffer, uint32_t size) {
    // After each whole name, pos is at most size - 1, because a name is taken only when pos + len
    // + 2 <= size, so the last terminator always fits. Example: size 10 with "abc" then "defgh":
    // "abc" fits and pos becomes 4. Then 4 + 5 + 2 = 11 > 10, so "defg" is copied, bytes 8 and 9
    // become NUL and 8 is returned.
    uint32_t pos = 0;
    for (const std::string& name : names) {
        const std::size_t len = std::strlen(name.c_str());  // stop at an embedded NUL
        if (pos + len + 2 > size) {
            // Cut: copy what fits, then close the list.
            if (size < 2) {
                buffer[0] = '\0';
                return 0;
            }
            // The previous name may end on the last byte but one (pos == size - 1).
            const std::size_t room = pos + 2 <= size ? size - 2 - pos : 0;
            std::memcpy(buffer + pos, name.data(), std::min(room, len));
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, name.data(), len);
        pos += static_cast<uint32_t>(len);
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    return pos == 0 ? 0 : pos;
}

// Copies at most size - 1 bytes and stops at an embedded NUL, so size must be at least 1. Example:
// "hello" with size 4 gives "hel" and returns 3.
uint32_t copyString(std::string_view text, char* buffer, uint32_t size) {
    std::size_t len = std::min<std::size_t>(text.size(), size - 1);
    if (auto nul = text.find('\0'); nul != std::string_view::npos) len = std::min(len, nul);
    std::memcpy(buffer, text.data(), len);
    buffer[len] = '\0';
    return static_cast<uint32_t>(len);
}

// A null key or value passes this check. A line break in any part would end the line in the file.
bool validEdit(std::string_view section, const char* key, const char* value) {
    if (section.empty() || hasLineBreak(section)) return false;
    return !(key && hasLineBreak(key)) && !(value && hasLineBreak(value));
}

}  // namespace

std::optional<std::string> readString(std::string_view path, std::string_view section,
                                      std::string_view key) {
    auto index = detail::cachedIndex(std::string(path));
    const std::string* value = index->find(section, key);
    if (value == nullptr) return std::nullopt;
    return *value;
}

std::vector<std::string> keyNames(std::string_view path, std::string_view section) {
    auto index = detail::cachedIndex(std::string(path));
    std::vector<std::string> names;
    if (const auto* keys = index->keys(section))
        for (const auto& k : *keys)
            if (!k.empty()) names.push_back(k);
    return names;
}

std::vector<std::string> sectionNames(std::string_view path) {
    auto index = detail::cachedIndex(std::string(path));
    return index->sections();
}

View::View() {
    // One empty index is shared by every default View, so index_ is never null.
    static const auto none = std::make_shared<const detail::IniIndex>();
    index_ = none;
}

View view(std::string_view path) {
    return View(detail::cachedIndex(std::string(path)));
}

const std::string* View::find(std::string_view section, std::string_view key) const {
    return index_->find(section, key);
}

const std::vector<std::string>* View::keys(std::string_view section) const {
    return index_->keys(section);
}

const std::vector<std::string>& View::sections() const {
    return index_->sections();
}

bool write(std::string_view path, std::string_view section, const char* key, const char* value) {
    if (path.empty() || !validEdit(section, key, value)) return false;
    const std::string file(path);
    const fs::path folder = fs::path(file).has_parent_path() ? fs::path(file).parent_path() : ".";

    // The lock is held over the read, the edit and the replace, so another writer that takes the
    // same lock cannot start from the same old text.
    files::FolderLock lock(folder);
    if (!lock.locked()) return false;
    std::string text;
    if (files::exists(file)) {
        // Never replace a file we could not read whole: its contents would be lost.
        auto current = files::readWhole(file, kMaxFileBytes);
        if (!current) return false;
        text = std::move(*current);
    } else if (key == nullptr || value == nullptr) {
        return true;  // nothing to delete
    }
    std::string edited = detail::editIniText(text, section, key, value);
    // A missing file is written even when the text comes out unchanged, which creates it.
    if (edited == text && files::exists(file)) return true;
    const bool ok = files::writeAtomically(file, edited);
    detail::invalidate(file);
    return ok;
}

// readable_ is set only for an existing file. A failed read blocks every write and the commit,
// while a missing file starts from empty text.
Batch::Batch(std::string path) : path_(std::move(path)) {
    if (!files::exists(path_)) return;
    auto current = files::readWhole(path_, kMaxFileBytes);
    readable_ = current.has_value();
    if (current) text_ = std::move(*current);
}

Batch::Batch(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

bool Batch::write(std::string_view section, const char* key, const char* value) {
    if (!readable_ || !validEdit(section, key, value)) return false;
    text_ = detail::editIniText(text_, section, key, value);
    return true;
}

// The file is not read again: text_, as built since construction, replaces it whole.
bool Batch::commit() {
    if (!readable_ || path_.empty()) return false;
    const fs::path folder = fs::path(path_).has_parent_path() ? fs::path(path_).parent_path() : ".";
    files::FolderLock lock(folder);
    const bool ok = lock.locked() && files::writeAtomically(path_, text_);
    detail::invalidate(path_);
    return ok;
}

void clearCache() {
    detail::clearAll();
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                                  char* buffer, uint32_t size, const char* path) {
    if (buffer == nullptr || size == 0) return 0;
    if (path == nullptr) path = "";
    auto index = detail::cachedIndex(path);
    // With no section, the buffer gets every section name, NUL-separated. With no key, it gets
    // that section's key names.
    if (section == nullptr) return copyList(index->sections(), buffer, size);
    if (key == nullptr) {
        const auto* keys = index->keys(section);
        return copyList(keys ? *keys : std::vector<std::string>{}, buffer, size);
    }
    if (const std::string* value = index->find(section, key))
        return copyString(*value, buffer, size);
    // A missing value falls back to def with its trailing blanks removed. A null def acts as
    // empty.
    std::string_view fallback = def ? def : "";
    while (!fallback.empty() && platform::detail::isBlank(fallback.back()))
        fallback.remove_suffix(1);
    return copyString(fallback, buffer, size);
}

unsigned GetPrivateProfileIntA(const char* section, const char* key, int def, const char* path) {
    // Any null argument gives def converted to unsigned, so -1 comes back as UINT_MAX.
    if (section == nullptr || key == nullptr || path == nullptr) return static_cast<unsigned>(def);
    auto value = readString(path, section, key);
    if (!value || value->empty()) return static_cast<unsigned>(def);
    std::string_view v = platform::detail::trim(*value);
    bool negative = false;
    // Example: "-0x1F" sets negative, base 16 then reads 31, and 0u - 31 is returned. "12abc"
    // stops at 'a' and gives 12. "0x" alone is too short for the prefix and gives 0.
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    unsigned base = 10;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    }
    unsigned result = 0;
    for (char c : v) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) break;
        result = result * base + static_cast<unsigned>(digit);  // wraps like the C run-time
    }
    return negative ? 0u - result : result;
}

int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* path) {
    if (section == nullptr || path == nullptr) return 0;
    return write(path, section, key, value) ? 1 : 0;
}

}  // namespace platform::profile
