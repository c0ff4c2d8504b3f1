#include "CsvInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace regcore::csv {

CsvInput::~CsvInput() {
    if (fd_ >= 0) close(fd_);
}

bool CsvInput::refill() {
    while (!atEnd_) {
        std::size_t start = 0;
        if (heldCarriageReturn_) {
            buffer_[0] = '\r';
            start = 1;
            heldCarriageReturn_ = false;
        }
        ssize_t got = 0;
        do {
            got = read(fd_, buffer_ + start, kBlockSize);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) atEnd_ = true;
        std::size_t size = start + (got > 0 ? static_cast<std::size_t>(got) : 0);
        // A carriage return at the end of a block may pair with a line feed
        // at the start of the next one.
        if (!atEnd_ && size > 0 && buffer_[size - 1] == '\r') {
            heldCarriageReturn_ = true;
            --size;
        }
        // Drop the carriage return of every "\r\n" pair in place.
        unsigned char* out = buffer_;
        const unsigned char* in = buffer_;
        const unsigned char* const stop = buffer_ + size;
        while (in < stop) {
            const auto* cr = static_cast<const unsigned char*>(
                std::memchr(in, '\r', static_cast<std::size_t>(stop - in)));
            const unsigned char* runEnd = cr != nullptr ? cr : stop;
            const auto run = static_cast<std::size_t>(runEnd - in);
            if (out != in) std::memmove(out, in, run);
            out += run;
            in = runEnd;
            if (cr == nullptr) break;
            if (cr + 1 < stop && cr[1] == '\n') {
                ++in;  // the line feed is copied with the next run
            } else {
                *out++ = '\r';
                ++in;
            }
        }
        pos_ = buffer_;
        end_ = out;
        if (end_ != pos_) return true;
    }
    pos_ = end_ = buffer_;
    return false;
}

}  // namespace regcore::csv
