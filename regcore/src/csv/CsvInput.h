#pragma once

// Block-wise reading of a text file for the CSV reader. Each block is read
// straight from the file into one large buffer, unchanged. A carriage return
// never ends a block unless it ends the file: it is held back for the next
// block, so the reader always sees the byte after a "\r" in the same block
// and can read "\r\n" as the single "\n" of a text-mode read.
//
// The reader consumes the block through a window [pos, end); the size of the
// blocks has no effect on the fields read.

#include <cstddef>

namespace regcore::csv {

class CsvInput {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    // Bytes after the end of the data that may be read (never used).
    static constexpr std::size_t kReadSlack = 16;

    // Takes ownership of the open descriptor.
    explicit CsvInput(int fd) : fd_(fd) {}
    ~CsvInput();
    CsvInput(const CsvInput&) = delete;
    CsvInput& operator=(const CsvInput&) = delete;

    // Reads the next block once the window is used up. False at the end of
    // the file (a read error counts as the end).
    [[nodiscard]] bool refill();

    // The unread part of the current block.
    [[nodiscard]] const unsigned char* pos() const { return pos_; }
    [[nodiscard]] const unsigned char* end() const { return end_; }
    void advanceTo(const unsigned char* p) { pos_ = p; }

private:
    int fd_;
    bool heldCarriageReturn_ = false;
    bool atEnd_ = false;
    // One spare byte in front for a carriage return held back from the end of
    // the previous block, and a tail that the reader may read past the end
    // of the data when it copies short fields in one move.
    unsigned char buffer_[kBlockSize + 1 + kReadSlack] = {};
    const unsigned char* pos_ = buffer_;
    const unsigned char* end_ = buffer_;
};

}  // namespace regcore::csv
