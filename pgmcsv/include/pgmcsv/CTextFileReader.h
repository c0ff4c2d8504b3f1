#pragma once

// A CSV file read through the wide-character reader (csvwide), one record at
// a time, each value handed out as 8-bit text in the system code page. A
// file of plain ASCII reads the same in every character set and needs no
// conversion: its values are taken as the reader's bytes (Csvw_ReadUtf8),
// the others come through UTF-16 (Csvw_Read).

#include "pgmcsv/pgmcsv_export.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Csvw_Buffer_tag {
    unsigned char* data;
    int size;
};

class PGMCSV_API CTextFileReader {
public:
    CTextFileReader() = default;
    ~CTextFileReader();
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    // 1 when the file was opened.
    int Open(const char* path);
    void Close();

    // 1 and the next record's values; 0 at the end of the file; -1 on an
    // error (the error text is "CRDS_ERR_FORMAT"'s). `quoted[i]` says
    // whether value i was quoted. The values stay valid until the next call
    // or Close.
    int ReadRecord(std::vector<std::string_view>* values, std::vector<char>* quoted);

    // Reads every file through UTF-16, as one that is not plain ASCII
    // (tests compare both ways). Before Open.
    void SetAlwaysWide(bool wide) { alwaysWide_ = wide; }
    // Whether the open file is read without conversion.
    [[nodiscard]] bool IsPlainAscii() const { return ascii_; }

    [[nodiscard]] const std::string& GetErrorText() const { return error_; }

private:
    // Grows the read buffer to at least `size` bytes; -1 when it cannot.
    static int nAllocBuffer(std::vector<unsigned char>& heap, Csvw_Buffer_tag* buffer, int size);

    std::vector<unsigned char> heap_;
    Csvw_Buffer_tag buffer_{nullptr, 0};
    long handle_ = -1;
    bool ascii_ = false;
    bool alwaysWide_ = false;
    std::string error_;
    std::u16string scratch_;
    // The converted values of a record, one after the other.
    std::string text_;
    std::vector<std::size_t> ends_;
};
