#pragma once

// The layout of a program text file as the editor loads it: header lines
// (one of which may be the comment line "\"C\",\"text\"\r\n"), then record
// lines of one fixed length, each starting with its record number of 4, 5 or
// 6 digits. These functions find that geometry in the file's bytes and keep
// the comment line in step with the document's comment; they never look at a
// byte past the block.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pgmedit {

inline constexpr int kMaxRecords = 99999;
inline constexpr std::size_t kMaxCommentLength = 248;

struct BlockGeometry {
    std::uint32_t firstRecordOffset = 0;
    std::uint32_t recordLength = 0;  // CR LF included
    int recordCount = 0;
    // The header line recognised as the comment line (CR LF included), and
    // where it starts; npos when the header has none.
    std::string headerCommentLine;
    std::size_t commentLineOffset = std::string::npos;
};

// Finds the first record line, the record length and count, and the comment
// line. False when no line before the end starts with record number 1 (a
// header line without CR LF ends the search).
[[nodiscard]] bool findBlockGeometry(std::string_view block, BlockGeometry& geometry);

// The comment held by a comment line ("\"C\",\"text\"" with or without its
// line end): the text after "\"C\",\"" without the closing quote.
[[nodiscard]] std::string commentOfLine(std::string_view line);

// The comment line written for `comment` (cut to kMaxCommentLength).
[[nodiscard]] std::string commentLineFor(std::string_view comment);

// Makes the block's comment line agree with `comment`: a found line that
// already holds it is left byte for byte; one that differs only in letter
// case is overwritten in place; otherwise it is replaced or removed, or a new
// line is inserted at the start. Geometry offsets follow. True when the
// block's contents changed in more than letter case (the document is then
// modified).
bool reconcileCommentLine(std::string& block, BlockGeometry& geometry, std::string_view comment);

// The comment of the program file at `path`, from the same line the loader
// recognises; empty when the file cannot be read or has no comment line.
[[nodiscard]] std::string ReadCommentLine(const std::string& path);

}  // namespace pgmedit
