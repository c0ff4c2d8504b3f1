#include "pgmedit/ProgramFile.h"

#include "platform/files.h"

namespace pgmedit {

ProgramFile::OpenResult ProgramFile::open(const std::string& path, std::string& bytes) {
    close();
    auto lock = std::make_unique<platform::ProgramFileLock>(path);
    if (!lock->locked()) {
        // A lock file that cannot be made (a read-only folder, say) is no
        // other editor: the file cannot be opened for editing.
        return lock->heldElsewhere() && platform::files::exists(path) ? OpenResult::Locked
                                                                      : OpenResult::Unreadable;
    }
    if (const auto size = platform::files::fileSize(path); size && *size > kMaxBytes)
        return OpenResult::TooLarge;
    auto data = platform::files::readWhole(path, kMaxBytes);
    if (!data) return OpenResult::Unreadable;
    bytes = std::move(*data);
    path_ = path;
    lock_ = std::move(lock);
    return OpenResult::Opened;
}

bool ProgramFile::write(std::string_view data) {
    if (!isOpen()) return false;
    return writer_ ? writer_(path_, data) : lock_->writeWhole(data);
}

void ProgramFile::close() {
    lock_.reset();
    path_.clear();
}

}  // namespace pgmedit
