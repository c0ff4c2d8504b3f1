#pragma once

// A new, empty file with a unique name in the system temporary folder,
// removed again when the object goes.

#include <string>

namespace pgmcsv {

class PgmcsvTempFile {
public:
    // `prefix`: three letters that say which step made the file.
    explicit PgmcsvTempFile(const char* prefix);
    ~PgmcsvTempFile();
    PgmcsvTempFile(const PgmcsvTempFile&) = delete;
    PgmcsvTempFile& operator=(const PgmcsvTempFile&) = delete;

    [[nodiscard]] bool valid() const { return !path_.empty(); }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace pgmcsv
