#pragma once

// One program file read whole into memory, with its geometry (header lines,
// record length and count, field count, record-number width), so that whole
// files can be moved and patched without understanding their fields. The
// layout is found by uibase::PgmTextLayout.
//
// Each object reads once. The buffer may be patched in place (same length)
// and written back whole: atomically, and refused while the file is open
// for editing (platform/programfilelock.h).

#include "pgmtext/pgmtext_export.h"

#include <cstdint>
#include <string>

class PGMTEXT_API CPgmtextPgmFileRW {
public:
    static constexpr int kPathSize = 261;
    // Largest file read (sizes are kept in 32 bits).
    static constexpr std::uint32_t kMaxFileSize = 1u << 30;

    // Stores the path (a path of more than 260 characters is not taken: the
    // object then reads nothing); reads nothing yet.
    explicit CPgmtextPgmFileRW(const char* path);

    // 1 when the file was read and a first record line found. 0 when this
    // object has read already (its result is kept), the file is missing,
    // unreadable or larger than kMaxFileSize, a header line has no CR LF, or
    // no line begins like record 1; the object then holds nothing. A first
    // record line without CR LF reads with record and field count 0.
    int ReadPgmFile();

    // Writes the buffer (file size bytes) over the path atomically. 1 on
    // success; 0 when nothing was read, the file is open for editing, or the
    // write fails (the file is then unchanged).
    int WritePgmFile() const;

    [[nodiscard]] std::uint32_t GetFileSize() const { return fileSize_; }
    [[nodiscard]] int GetHeaderLineCount() const { return headerLines_; }
    [[nodiscard]] int GetRecordCount() const { return recordCount_; }
    [[nodiscard]] std::uint32_t GetDataOffset() const { return dataOffset_; }
    // -1 before reading, 0 when the first record line has no CR LF.
    [[nodiscard]] int GetRecordLength() const { return recordLength_; }
    // Values of the first record line, the record number included.
    [[nodiscard]] int GetFieldCount() const { return fieldCount_; }
    [[nodiscard]] int GetRecordNumberWidth() const { return numberWidth_; }
    // The bytes read, followed by a zero byte; null before reading. Bytes may
    // be changed in place up to GetFileSize().
    [[nodiscard]] char* GetBuffer() { return read_ ? buffer_.data() : nullptr; }
    [[nodiscard]] const char* GetBuffer() const { return read_ ? buffer_.data() : nullptr; }
    [[nodiscard]] const char* GetPath() const { return path_; }

private:
    void Forget();

    std::uint32_t fileSize_ = 0;
    int headerLines_ = 0;
    int recordCount_ = 0;
    std::uint32_t dataOffset_ = 0;
    int recordLength_ = -1;
    int fieldCount_ = 0;
    int numberWidth_ = 0;
    bool read_ = false;
    std::string buffer_;
    char path_[kPathSize] = {};
};
