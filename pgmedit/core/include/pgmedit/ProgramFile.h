#pragma once

// The program file a document edits, held from opening until the document
// goes: its bytes are read once, and every save replaces the file as a whole
// (a temporary file beside it, flushed and renamed over it), so a failed or
// interrupted save leaves the old contents and a later save can try again.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pgmedit {

class ProgramFile {
public:
    // Replaces the file at `path` with `data`; true on success. Tests put a
    // failing one in to see that nothing is lost.
    using Writer = std::function<bool(const std::string& path, std::string_view data)>;

    // Larger files are not program files (99,999 records of 1 KiB is 100 MB).
    static constexpr std::size_t kMaxBytes = 256u * 1024 * 1024;

    ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

    // Opens `path` and reads it whole; nothing when it cannot be read.
    [[nodiscard]] std::optional<std::string> open(const std::string& path);
    [[nodiscard]] bool write(std::string_view data);
    void close();

    [[nodiscard]] bool isOpen() const { return !path_.empty(); }
    void setWriter(Writer writer) { writer_ = std::move(writer); }

private:
    std::string path_;
    Writer writer_;
};

}  // namespace pgmedit
