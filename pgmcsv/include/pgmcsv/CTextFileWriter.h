#pragma once

// The converted records, collected in memory and written to their (scratch)
// file in one go; a failed write is reported, and the caller drops the file.

#include "pgmcsv/pgmcsv_export.h"

#include <string>
#include <string_view>

class PGMCSV_API CTextFileWriter {
public:
    void Append(std::string_view text) { data_.append(text); }
    // Takes `text` as the whole contents.
    void Take(std::string&& text) { data_ = std::move(text); }
    void Reserve(std::size_t bytes) { data_.reserve(bytes); }
    // 1 when the collected text is now the file at `path`.
    int WriteTo(const char* path);
    [[nodiscard]] const std::string& GetErrorText() const { return error_; }
    [[nodiscard]] const std::string& Data() const { return data_; }

private:
    std::string data_;
    std::string error_;
};
