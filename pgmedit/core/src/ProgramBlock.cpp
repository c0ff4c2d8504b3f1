/*
 * Reads and rewrites the layout of a program file held in memory as one block of CRLF-ended lines.
 * The block holds header lines, an optional "C","..." comment line, then fixed-length records that
 * start with a zero-padded record number. findBlockGeometry comes first. reconcileCommentLine then
 * edits the BlockGeometry it fills together with the block, keeping firstRecordOffset on the first
 * record when the comment line grows, shrinks, appears or goes. commentOfLine and commentLineFor
 * convert between a comment line and its text.
 */
#include "pgmedit/ProgramBlock.h"

#include "platform/files.h"

#include <strings.h>
#include <cstdio>
#include <cstring>

namespace pgmedit {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    // Precondition: at must not exceed text.size(), else the subtraction wraps.
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool isFirstRecordAt(std::string_view block, std::size_t at) {
    // Record 1 may be written with 6, 5 or 4 digits.
    return startsWith(block, at, "000001") || startsWith(block, at, "00001") ||
           startsWith(block, at, "0001");
}

// Whether the line at `at` carries record number `count` as 6, 5 or 4 digits.
bool carriesRecordNumber(std::string_view block, std::size_t at, int count) {
    char number[16];
    for (int width : {6, 5, 4}) {
        // Example: count 3 tries "000003", then "00003", then "0003".
        std::snprintf(number, sizeof number, "%0*d", width, count);
        if (startsWith(block, at, std::string_view(number, static_cast<std::size_t>(width))))
            return true;
    }
    return false;
}

}  // namespace

bool findBlockGeometry(std::string_view block, BlockGeometry& geometry) {
    geometry = BlockGeometry{};
    std::size_t line = 0;
    while (line < block.size()) {
        // Only the first comment line before the first record is kept, and only if it ends in
        // CRLF.
        if (geometry.commentLineOffset == std::string::npos && startsWith(block, line, "\"C\"")) {
            const std::size_t end = block.find("\r\n", line);
            if (end != std::string_view::npos) {
                geometry.commentLineOffset = line;
                geometry.headerCommentLine = std::string(block.substr(line, end + 2 - line));
            }
        }
        if (isFirstRecordAt(block, line)) break;
        const std::size_t end = block.find("\r\n", line);
        // A line without CRLF before any record, as in an LF-only file, refuses the block.
        if (end == std::string_view::npos) return false;
        line = end + 2;
    }
    if (line >= block.size()) return false;

    geometry.firstRecordOffset = static_cast<std::uint32_t>(line);
    const std::size_t end = block.find("\r\n", line);
    // The first record's length plus CRLF sets the slot size for every record, even when that line
    // has no CRLF. A block with no CRLF at all therefore yields 0 records.
    const std::size_t lineLength = (end == std::string_view::npos ? block.size() : end) - line;
    geometry.recordLength = static_cast<std::uint32_t>(lineLength + 2);

    // Records are counted as whole slots from the first one: 34 bytes of 12-byte slots give 2.
    const std::size_t count = (block.size() - line) / geometry.recordLength;
    if (count > static_cast<std::size_t>(kMaxRecords)) {
        geometry.recordCount = kMaxRecords;
    } else {
        geometry.recordCount = static_cast<int>(count);
        // A trailing line as long as a record (an end marker) is not one.
        if (count >= 1) {
            // Example: three 26-byte records put the last slot at line + 52, which must start with
            // 000003, 00003 or 0003.
            const std::size_t last = line + geometry.recordLength * (count - 1);
            if (!carriesRecordNumber(block, last, static_cast<int>(count))) --geometry.recordCount;
        }
    }
    return true;
}

std::string commentOfLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    constexpr std::string_view kOpen = "\"C\",\"";
    // Lines shorter than the opening give an empty comment; one trailing quote is dropped.
    if (line.size() < kOpen.size()) return {};
    line.remove_prefix(kOpen.size());
    if (!line.empty() && line.back() == '"') line.remove_suffix(1);
    return std::string(line);
}

std::string commentLineFor(std::string_view comment) {
    std::string line = "\"C\",\"";
    // Comments longer than kMaxCommentLength are cut.
    line += comment.substr(0, kMaxCommentLength);
    line += "\"\r\n";
    return line;
}

bool reconcileCommentLine(std::string& block, BlockGeometry& geometry, std::string_view comment) {
    // Returns true only for an insert, a removal or a rewrite that changes more than letter case,
    // and that path moves firstRecordOffset by the length change. An absent line is inserted at
    // the block start, and an empty comment removes the line.
    const bool found = geometry.commentLineOffset != std::string::npos;
    const std::string wanted = comment.empty() ? std::string() : commentLineFor(comment);
    std::size_t at = 0;
    std::size_t oldLength = 0;
    if (found) {
        // Compared with the comment cut to the same limit, so an over-long comment whose kept part
        // already matches counts as no change.
        if (commentOfLine(geometry.headerCommentLine) == comment.substr(0, kMaxCommentLength))
            return false;
        at = geometry.commentLineOffset;
        oldLength = geometry.headerCommentLine.size();
        // A same-length line that differs only in letter case is replaced in place without
        // counting as a change.
        if (wanted.size() == oldLength &&
            ::strncasecmp(wanted.data(), geometry.headerCommentLine.data(), oldLength) == 0) {
            block.replace(at, oldLength, wanted);
            geometry.headerCommentLine = wanted;
            return false;
        }
    } else if (wanted.empty()) {
        return false;
    }
    block.replace(at, oldLength, wanted);
    const auto shift =
        static_cast<std::int64_t>(wanted.size()) - static_cast<std::int64_t>(oldLength);
    // Example: removing the 18-byte line "C","my comment" with its CRLF moves firstRecordOffset
    // back by 18.
    geometry.firstRecordOffset = static_cast<std::uint32_t>(geometry.firstRecordOffset + shift);
    geometry.headerCommentLine = wanted;
    geometry.commentLineOffset = wanted.empty() ? std::string::npos : at;
    return true;
}

std::string ReadCommentLine(const std::string& path) {
    // The comment line is a header line; headers are short, so a few KiB of
    // the file's start hold it without reading a large file whole.
    constexpr std::size_t kHeaderBytes = 64 * 1024;
    auto head = platform::files::readPrefix(path, kHeaderBytes);
    if (!head) return {};
    BlockGeometry geometry;
    (void)findBlockGeometry(*head, geometry);
    if (geometry.commentLineOffset == std::string::npos) return {};
    return commentOfLine(geometry.headerCommentLine).substr(0, kMaxCommentLength);
}

}  // namespace pgmedit
