/*
 * Fills the reader's buffer one block at a time and builds two bit maps over it, one bit per byte,
 * which the inline searches in CsvInput.h scan. refill loads the next non-empty block, first
 * putting back a carriage return held from the block before at buffer_[0]. It then calls
 * markBlock, which marks each 64-byte chunk through markChunk (an SSE2 or a plain loop, both
 * giving the same bits). The maps must be rebuilt after every refill, before nextUnquotedEnd or
 * nextQuotedEnd reads them.
 */
#include "CsvInput.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace regcore::csv {

namespace {

// Bit i of each word stands for byte i of one 64-byte chunk.
struct ChunkMarks {
    std::uint64_t unquotedEnds;
    std::uint64_t quotedEnds;
};

#if defined(__SSE2__)

// The aligned loads need 16-byte alignment, which holds because buffer_ is alignas(64) and every
// chunk starts at a multiple of 64 from it.
ChunkMarks markChunk(const unsigned char* chunk) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    ChunkMarks marks{0, 0};
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const __m128i isCr = _mm_cmpeq_epi8(v, cr);
        const __m128i unquoted =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, lf)), isCr);
        const __m128i quoted = _mm_or_si128(_mm_cmpeq_epi8(v, quote), isCr);
        // Each 16-bit movemask goes to its own quarter of the word: a comma at byte 4 of part 1
        // sets bit 16 + 4 = 20.
        marks.unquotedEnds |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(unquoted)))
                              << (16 * part);
        marks.quotedEnds |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(quoted)))
                            << (16 * part);
    }
    return marks;
}

#else

ChunkMarks markChunk(const unsigned char* chunk) {
    ChunkMarks marks{0, 0};
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned char c = chunk[i];
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (c == ',' || c == '\n' || c == '\r') marks.unquotedEnds |= bit;
        if (c == '"' || c == '\r') marks.quotedEnds |= bit;
    }
    return marks;
}

#endif

}  // namespace

// Loops until a block with data arrives: a read of just "\r" holds that byte back and leaves an
// empty window, so it reads again.
bool CsvInput::refill() {
    while (!atEnd_) {
        std::size_t start = 0;
        if (heldCarriageReturn_) {
            buffer_[0] = '\r';
            start = 1;
            heldCarriageReturn_ = false;
        }
        // With a held carriage return the data is kBlockSize + 1 bytes, which is why kDataSize has
        // one byte more.
        const long long got = file_.read(buffer_ + start, kBlockSize);
        if (got <= 0) atEnd_ = true;
        std::size_t size = start + (got > 0 ? static_cast<std::size_t>(got) : 0);
        // A carriage return at the end of a block may pair with a line feed
        // at the start of the next one.
        if (!atEnd_ && size > 0 && buffer_[size - 1] == '\r') {
            heldCarriageReturn_ = true;
            --size;
        }
        pos_ = buffer_;
        end_ = buffer_ + size;
        if (end_ != pos_) {
            markBlock();
            return true;
        }
    }
    // At the end the window is empty and map word 0 is zero, so a search from buffer_ returns
    // end_.
    pos_ = end_ = buffer_;
    usedWords_ = 0;
    unquotedEnds_[0] = quotedEnds_[0] = 0;
    return false;
}

void CsvInput::markBlock() {
    const auto size = static_cast<std::size_t>(end_ - buffer_);
    // Rounds up: a block of 100 bytes needs 2 words.
    usedWords_ = (size + 63) / 64;
    for (std::size_t word = 0; word < usedWords_; ++word) {
        const ChunkMarks marks = markChunk(buffer_ + word * 64);
        unquotedEnds_[word] = marks.unquotedEnds;
        quotedEnds_[word] = marks.quotedEnds;
    }
    // Bytes after the data in the last chunk are left over from earlier
    // blocks; they must not count.
    if (size % 64 != 0) {
        // For 100 bytes, 100 % 64 = 36, so only the low 36 bits of the last word stay.
        const std::uint64_t keep = (std::uint64_t{1} << (size % 64)) - 1;
        unquotedEnds_[usedWords_ - 1] &= keep;
        quotedEnds_[usedWords_ - 1] &= keep;
    }
    // Zero sentinel after the last used word: for a 128-byte block, a search from end_ lands on
    // word 2, finds no bit and returns end_.
    unquotedEnds_[usedWords_] = quotedEnds_[usedWords_] = 0;
}

}  // namespace regcore::csv
