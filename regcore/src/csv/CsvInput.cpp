#include "CsvInput.h"

#include <unistd.h>

#include <cerrno>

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
        pos_ = buffer_;
        end_ = buffer_ + size;
        if (end_ != pos_) return true;
    }
    pos_ = end_ = buffer_;
    return false;
}

}  // namespace regcore::csv
