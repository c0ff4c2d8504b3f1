// Whether one copy of a program file may replace another.

#include "pgmtext/CPgmtextRegKivPgmFile.h"

#include "pgmtext/CPgmtextMessageSink.h"

#include "regcore/aecrbs_base.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"

#include "platform/files.h"

#include <cctype>
#include <optional>

namespace {

// The first line as a text-mode read of at most 1023 characters gives it:
// its line end included, CR LF read as LF; nothing for a missing or empty
// file.
std::optional<std::string> firstLine(const char* path) {
    constexpr std::size_t kMaxLine = 1023;
    // One line holds no LF before its end: its CR LF lies within these bytes.
    auto text = platform::files::readPrefix(path, kMaxLine + 2);
    if (!text || text->empty()) return std::nullopt;
    std::string line;
    for (std::size_t i = 0; i < text->size() && line.size() < kMaxLine; ++i) {
        const char c = (*text)[i];
        if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') continue;
        line.push_back(c);
        if (c == '\n') break;
    }
    return line;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

int CPgmtextRegKivPgmFile::DiffPgmFile(int fileNo, const char* file, const char* replacement,
                                       std::string caption) const {
    if (storeNo_ < 1 || file == nullptr || replacement == nullptr) return 0;
    const long long fileSize = AecrbsCheckFile(file);
    const long long replacementSize = AecrbsCheckFile(replacement);
    if (fileSize < 0 || replacementSize < 0) return 0;
    auto line1 = firstLine(file);
    auto line2 = firstLine(replacement);
    if (!line1 || !line2) return 0;
    CPgmtextMessageSink& sink = CPgmtextMessageSink::Current();
    if (!equalIgnoringCase(*line1, *line2))
        sink.Warning(CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA_TYPE"), caption);
    auto fileInf = NewCTL40iniRegKivFILEINF(model_.ModelName, storeNo_);
    if (fileInf != nullptr && fileInf->IsDataFile(fileNo) == 1 && fileSize < replacementSize) {
        sink.Warning(CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA"), caption);
        return 0;
    }
    return 1;
}
