#pragma once

// INI files ("private profiles") with the semantics of the Windows profile
// functions, on which the whole suite reads and writes its INI files.
//
// Reading:
//  - sections and keys compare case-insensitively (ASCII); the first matching
//    section and, inside it, the first matching key win;
//  - a value is trimmed of blanks and one pair of surrounding double or single
//    quotes is removed;
//  - lines starting with ';' are comments; lines without '=' inside a section
//    carry no key and are kept as they are;
//  - a missing, unreadable or too large file (over 64 MiB) reads as empty.
// Writing keeps every other line and comment as it was, creates the file and
// the section when needed, deletes a key (null value) or a whole section
// (null key), and replaces the file atomically under a lock on its folder, so
// a failed write leaves the old file and concurrent writers lose nothing.
//
// Parsed files are cached by path. A cached file is checked against change
// notifications of its folder (and, where those are unavailable, against its
// file stamp) on every read, so a change by any process is seen at once.

#include "platform/platform_export.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

namespace detail {
class IniIndex;
}

// --- C++ interface -------------------------------------------------------

// The value of `key` in `section`, or nothing when the file, the section or
// the key is missing.
[[nodiscard]] PLATFORM_API std::optional<std::string> readString(std::string_view path,
                                                                 std::string_view section,
                                                                 std::string_view key);

// Key names of the section in file order (empty names skipped, duplicates
// kept as the file has them); empty when the section is missing.
[[nodiscard]] PLATFORM_API std::vector<std::string> keyNames(std::string_view path,
                                                             std::string_view section);

// Section names in file order.
[[nodiscard]] PLATFORM_API std::vector<std::string> sectionNames(std::string_view path);

// Write `value` under `key`; a null `value` deletes the key, a null `key`
// deletes the whole section. False when the file cannot be written; the file
// is then unchanged.
PLATFORM_API bool write(std::string_view path, std::string_view section, const char* key,
                        const char* value);

// One parse of a file as the cache holds it, for readers that ask many
// questions of one file in a row: the file is checked for changes once, when
// the view is taken, and lookups return references into the parse without
// copies. A view never changes; take a new one to see later changes.
class PLATFORM_API View {
public:
    // A view of no file: every lookup finds nothing.
    View();

    // The value (as readString gives it), or null when the section or the
    // key is missing. Valid as long as the view.
    [[nodiscard]] const std::string* find(std::string_view section, std::string_view key) const;
    // Key names of the section in file order, empty names and duplicates
    // included; null when the section is missing.
    [[nodiscard]] const std::vector<std::string>* keys(std::string_view section) const;
    // Section names in file order.
    [[nodiscard]] const std::vector<std::string>& sections() const;
    // Views of the same parse share it; a changed file gets a new identity
    // (while any view of the old parse is held, its identity is not reused).
    [[nodiscard]] const void* identity() const { return index_.get(); }

private:
    friend PLATFORM_API View view(std::string_view path);
    explicit View(std::shared_ptr<const detail::IniIndex> index) : index_(std::move(index)) {}
    std::shared_ptr<const detail::IniIndex> index_;
};

// The current parse of the file (an empty one when it is missing or unreadable).
[[nodiscard]] PLATFORM_API View view(std::string_view path);

// Several writes to one file applied in memory and written once: for
// building a whole file (one atomic replacement instead of one per key).
class PLATFORM_API Batch {
public:
    // Reads the file; a missing file starts empty.
    explicit Batch(std::string path);
    // Starts from `text` instead of the file's contents: commit() replaces
    // the file with the edited text whatever it held.
    Batch(std::string path, std::string text);

    // False when the file exists but could not be read; commit() then fails.
    [[nodiscard]] bool readable() const { return readable_; }

    // As write(), in memory. False for line breaks or an empty section.
    bool write(std::string_view section, const char* key, const char* value);

    // Replaces the file atomically with the edited text. False on failure,
    // the file then unchanged.
    bool commit();

private:
    std::string path_;
    std::string text_;
    bool readable_ = true;
};

// Forget every cached file (tests; after restoring files behind our back on
// file systems without change notification).
PLATFORM_API void clearCache();

// --- Windows-style interface ----------------------------------------------
// These keep the buffer rules the callers were written against.

// Copies the value (or `def` with trailing blanks removed) into `buffer` of
// `size` bytes and returns the number of characters copied without the
// terminator; a value that does not fit is cut and size-1 is returned.
// A null `key` lists the section's key names, a null `section` the section
// names, as zero-terminated names followed by an extra zero; a list that does
// not fit is cut and size-2 is returned. size 0 returns 0.
PLATFORM_API uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                               const char* def, char* buffer, uint32_t size,
                                               const char* path);

// The value converted like the Windows function: optional sign and leading
// decimal digits; `def` when the key is missing or empty.
PLATFORM_API unsigned GetPrivateProfileIntA(const char* section, const char* key, int def,
                                            const char* path);

// `write` with C strings; 1 on success, 0 on failure (also for a null section).
PLATFORM_API int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                            const char* path);

}  // namespace platform::profile
