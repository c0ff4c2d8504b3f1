#include "regcore/CResourceLangDatas.h"

#include "lang/BoundedText.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "regcore/aecrbs_paths.h"

#include "xmltext/CReadLangDatas.h"

#include <cstring>
#include <new>

namespace {

constexpr const char* kLangFileName = "TL40LANG.xml";

// `folder` + the language file's name by the path-append rule; empty when the
// folder is unknown or the result would not fit the path limit.
std::string langFileIn(const char* folder) {
    if (folder[0] == '\0') return {};
    char path[CResourceLangDatas::kMaxNameChars + 1] = {};
    const std::size_t length = std::strlen(folder);
    if (length + 1 + std::strlen(kLangFileName) > CResourceLangDatas::kMaxNameChars) return {};
    std::memcpy(path, folder, length);
    (void)AecrbsAddPath(path, kLangFileName);
    return path;
}

// Empty when neither folder is known: the bare name would be looked for in
// whatever folder the process happens to run in.
std::string findLangFile() {
    char folder[260] = {};
    if (AecrbsGetTL40AppDataRootPath(folder) == 1) {
        std::string path = langFileIn(folder);
        if (!path.empty() && platform::files::exists(path) && !platform::files::isDirectory(path))
            return path;
    }
    char install[260] = {};
    if (AecrbsGetTL40InstallPath(install) == 1) {
        std::string path = langFileIn(install);
        if (!path.empty()) return path;
    }
    return {};
}

}  // namespace

CResourceLangDatas::CResourceLangDatas() : reader_(new (std::nothrow) CReadLangDatas) {}

CResourceLangDatas::~CResourceLangDatas() = default;

int CResourceLangDatas::LoadDocumentDatas() {
    if (!reader_) return 1;
    const std::string found = findLangFile();
    if (found.empty()) {
        // Nothing can be found: what was loaded goes, as after a failed load.
        (void)reader_->DeleteDocuments();
        return 0;
    }
    const std::u16string path = regcore::lang::pathToUtf16(found);
    return reader_->CreateDocuments(path.c_str()) == CReadLangDatas::kOk ? 1 : 0;
}

int CResourceLangDatas::ReleaseDocumentDatas() {
    if (!reader_) return 1;
    return reader_->DeleteDocuments() == CReadLangDatas::kOk ? 1 : 0;
}

std::string CResourceLangDatas::LoadResString(const std::string& section,
                                              const std::string& key) const {
    if (key.empty() || !reader_ || !reader_->IsLoaded()) return {};
    // No key of the file is this long; a lookup could only match a cut key.
    if (section.size() > kMaxNameChars || key.size() > kMaxNameChars) return {};
    const std::u16string wideSection = platform::codepage::toUtf16(section);
    const std::u16string wideKey = platform::codepage::toUtf16(key);
    const char16_t* text = nullptr;
    if (reader_->LoadXmlResString(wideSection.c_str(), wideKey.c_str(), &text) !=
            CReadLangDatas::kOk ||
        text == nullptr)
        return {};
    return regcore::lang::toCodePageBounded(text, kMaxTextBytes);
}
