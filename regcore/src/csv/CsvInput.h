#pragma once

// Block-wise reading of a text file for the CSV reader. Each block is read
// straight from the file into one large buffer, unchanged. A carriage return
// never ends a block unless it ends the file: it is held back for the next
// block, so the reader always sees the byte after a "\r" in the same block
// and can read "\r\n" as the single "\n" of a text-mode read.
//
// When a block arrives, one pass marks where its special characters are, a
// bit per byte: the characters that end an unquoted run (comma, carriage
// return, line feed) and those that end a quoted run (double quote, carriage
// return). Finding the end of a run is then a shift and a bit scan, with no
// dependence on the bytes in between, which keeps the many short fields of a
// table file cheap.
//
// The reader consumes the block through a window [pos, end); the size of the
// blocks has no effect on the fields read.

#include "platform/files.h"

#include <cstddef>
#include <cstdint>

namespace regcore::csv {

class CsvInput {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    // Bytes after the end of the data that may be read (never used). The
    // marking pass reads whole 64-byte chunks.
    static constexpr std::size_t kReadSlack = 64;

    // Takes ownership of the open file.
    explicit CsvInput(platform::files::FileDescriptor file) : file_(std::move(file)) {}
    CsvInput(const CsvInput&) = delete;
    CsvInput& operator=(const CsvInput&) = delete;

    // Reads the next block once the window is used up. False at the end of
    // the file (a read error counts as the end).
    [[nodiscard]] bool refill();

    // The unread part of the current block.
    [[nodiscard]] const unsigned char* pos() const { return pos_; }
    [[nodiscard]] const unsigned char* end() const { return end_; }
    void advanceTo(const unsigned char* p) { pos_ = p; }

    // The first comma, carriage return or line feed at or after `from` in the
    // block, else end().
    [[nodiscard]] const unsigned char* nextUnquotedEnd(const unsigned char* from) const {
        return nextMarked(unquotedEnds_, from);
    }
    // The first double quote or carriage return at or after `from` in the
    // block, else end().
    [[nodiscard]] const unsigned char* nextQuotedEnd(const unsigned char* from) const {
        return nextMarked(quotedEnds_, from);
    }

private:
    static constexpr std::size_t kDataSize = kBlockSize + 1;
    // One word more than the block needs: the word after the block's last
    // chunk is kept zero, so a search may start at end().
    static constexpr std::size_t kMapWords = (kDataSize + 63) / 64 + 1;
    using CharMap = std::uint64_t[kMapWords];

    void markBlock();
    [[nodiscard]] const unsigned char* nextMarked(const CharMap& map,
                                                  const unsigned char* from) const;

    platform::files::FileDescriptor file_;
    bool heldCarriageReturn_ = false;
    bool atEnd_ = false;
    // One spare byte in front for a carriage return held back from the end of
    // the previous block, and a tail for reads in whole chunks past the data.
    alignas(64) unsigned char buffer_[kDataSize + kReadSlack] = {};
    const unsigned char* pos_ = buffer_;
    const unsigned char* end_ = buffer_;
    std::size_t usedWords_ = 0;  // words of the maps that cover the block
    CharMap unquotedEnds_ = {};
    CharMap quotedEnds_ = {};
};

inline const unsigned char* CsvInput::nextMarked(const CharMap& map,
                                                 const unsigned char* from) const {
    const auto offset = static_cast<std::size_t>(from - buffer_);
    std::size_t word = offset / 64;
    std::uint64_t bits = map[word] >> (offset % 64);
    if (bits != 0) return from + __builtin_ctzll(bits);
    while (++word < usedWords_) {
        if (map[word] != 0) return buffer_ + word * 64 + __builtin_ctzll(map[word]);
    }
    return end_;
}

}  // namespace regcore::csv
