#include "pgmtext/CPgmtextPgmFileRW.h"

#include "regcore/CSplitStringData.h"
#include "uibase/PgmTextLayout.h"

#include "platform/files.h"
#include "platform/programfilewrite.h"
#include "platform/text.h"

#include <cstring>

namespace {

// The first record line is copied into a buffer of this size for counting
// its values.
constexpr std::size_t kLineCopy = 1024;

}  // namespace

CPgmtextPgmFileRW::CPgmtextPgmFileRW(const char* path) {
    // A path too long for the buffer stays empty (and reads nothing) rather
    // than naming another file.
    if (path != nullptr)
        platform::text::copyBounded(path_, kPathSize, path, platform::text::Overflow::Empty);
}

void CPgmtextPgmFileRW::Forget() {
    *this = CPgmtextPgmFileRW(path_);
}

int CPgmtextPgmFileRW::ReadPgmFile() {
    if (read_) return 0;
    auto bytes = platform::files::readWhole(path_, kMaxFileSize);
    if (!bytes) return 0;
    buffer_ = std::move(*bytes);  // a std::string keeps a zero byte after its bytes
    read_ = true;
    fileSize_ = static_cast<std::uint32_t>(buffer_.size());
    recordLength_ = -1;

    uibase::PgmTextLayout layout(buffer_);
    if (!layout.valid()) {
        Forget();
        return 0;
    }
    headerLines_ = layout.headerLineCount();
    dataOffset_ = static_cast<std::uint32_t>(layout.firstRecordOffset());
    numberWidth_ = layout.numberWidth();
    if (layout.recordLength() == 0) {
        recordLength_ = 0;
        return 1;
    }
    recordLength_ = static_cast<int>(layout.recordLength());
    recordCount_ = layout.recordCount();

    char line[kLineCopy] = {};
    const std::size_t length = std::min(layout.recordLength() - 2, kLineCopy - 1);
    std::memcpy(line, buffer_.data() + dataOffset_, length);
    fieldCount_ = CSplitStringData(line, ",").GetValueCount();
    return 1;
}

int CPgmtextPgmFileRW::WritePgmFile() const {
    if (!read_) return 0;
    platform::ProgramFileWrite guard(path_);
    if (!guard.acquired()) return 0;
    return guard.replace(std::string_view(buffer_.data(), fileSize_)) ? 1 : 0;
}
