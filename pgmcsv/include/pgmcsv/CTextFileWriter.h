#pragma once

// The converted records, collected in memory and written to their file in
// one go (the file is replaced atomically: a failed write leaves no half
// file behind).

#include "pgmcsv/pgmcsv_export.h"

#include <string>
#include <string_view>

class PGMCSV_API CTextFileWriter {
public:
    void Append(std::string_view text) { data_.append(text); }
    void Reserve(std::size_t bytes) { data_.reserve(bytes); }
    // 1 when the collected text is now the file at `path`.
    int WriteTo(const char* path);
    [[nodiscard]] const std::string& GetErrorText() const { return error_; }
    [[nodiscard]] const std::string& Data() const { return data_; }

private:
    std::string data_;
    std::string error_;
};
