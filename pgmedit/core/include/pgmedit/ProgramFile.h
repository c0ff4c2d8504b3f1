#pragma once

// The program file a document edits, held from opening until the document
// goes: it holds the suite's editing lock of the file for that whole time
// (every other writer of the suite is refused), its bytes are read once, and
// every save replaces the file as a whole (a temporary file beside it,
// flushed and renamed over it), so a failed or interrupted save leaves the
// old contents and a later save can try again.

#include "platform/programfilelock.h"

#include <cstddef>
#include <functional>
#include <memory>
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

    ProgramFile() = default;
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

    enum class OpenResult { Opened, Locked, Unreadable, TooLarge };

    // Takes the editing lock of `path` and reads the file whole into `bytes`;
    // a file larger than kMaxBytes is not read (TooLarge).
    [[nodiscard]] OpenResult open(const std::string& path, std::string& bytes);
    [[nodiscard]] bool write(std::string_view data);
    void close();

    [[nodiscard]] bool isOpen() const { return !path_.empty(); }
    void setWriter(Writer writer) { writer_ = std::move(writer); }

private:
    std::string path_;
    std::unique_ptr<platform::ProgramFileLock> lock_;
    Writer writer_;
};

}  // namespace pgmedit
