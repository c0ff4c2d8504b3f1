#include "pgmedit/ProgramFile.h"

#include "platform/files.h"

namespace pgmedit {

ProgramFile::ProgramFile()
    : writer_([](const std::string& path, std::string_view data) {
          return platform::files::writeAtomically(path, data);
      }) {}

std::optional<std::string> ProgramFile::open(const std::string& path) {
    close();
    auto bytes = platform::files::readWhole(path, kMaxBytes);
    if (!bytes) return std::nullopt;
    path_ = path;
    return bytes;
}

bool ProgramFile::write(std::string_view data) {
    return isOpen() && writer_(path_, data);
}

void ProgramFile::close() {
    path_.clear();
}

}  // namespace pgmedit
