#pragma once

// Reader of the language file "TL40LANG.xml" (format: docs/language-file.md).
//
// CreateDocuments() reads the whole file once and builds an index of
// (section, key) -> text; a lookup is two hash-table probes and never scans
// the document. Texts are kept as UTF-16. A pointer handed out by
// LoadXmlResString() stays valid until the next CreateDocuments(),
// DeleteDocuments() or the reader's destruction.
//
// Every member returns 0 for success or one of the error codes below. A load
// that fails for any reason (missing, unreadable, too large, not XML,
// truncated, not a language file) leaves nothing loaded: every lookup then
// fails with kErrNotLoaded. Lookups only read and may run from several
// threads at once; loading and releasing may not overlap with them.

#include <cstddef>
#include <memory>
#include <string_view>

class CReadLangDatas {
public:
    enum ErrorCode : int {
        kOk = 0,
        kErrInvalidArgument = 1,     // a null path, section, key or output pointer
        kErrFileNotFound = 2,        // nothing of that name exists
        kErrFileRead = 3,            // a folder, or the file cannot be read
        kErrFileTooLarge = 4,        // larger than kMaxFileBytes
        kErrNotXml = 5,              // not well-formed XML (also a truncated file)
        kErrNotLanguageFile = 6,     // the root element is not <TL40LANG>
        kErrUnsupportedVersion = 7,  // a "version" other than 1
        kErrNotLoaded = 8,           // lookup without a loaded file
        kErrKeyNotFound = 9,         // the section or the key is not in the file
    };

    // A language file holds a few thousand short texts; anything this large
    // is refused before it is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    CReadLangDatas();
    ~CReadLangDatas();
    CReadLangDatas(const CReadLangDatas&) = delete;
    CReadLangDatas& operator=(const CReadLangDatas&) = delete;

    // Loads the file at `path` (zero-terminated UTF-16), replacing whatever
    // was loaded before.
    int CreateDocuments(const char16_t* path);

    // Loads a language document held in memory (the file's bytes).
    int CreateDocumentsFromText(std::string_view document);

    // Points `*text` at the zero-terminated text of `key` in `section`
    // (both compared exactly, case-sensitively). On failure `*text` is set
    // to null when `text` is not null.
    int LoadXmlResString(const char16_t* section, const char16_t* key, const char16_t** text) const;

    // Releases the loaded texts; 0 also when nothing was loaded.
    int DeleteDocuments();

    [[nodiscard]] bool IsLoaded() const { return index_ != nullptr; }
    // Number of (section, key) entries loaded.
    [[nodiscard]] std::size_t TextCount() const;

    // A readable English description of an error code (never null).
    [[nodiscard]] static const char16_t* GetErrorMessage(int code);
    // The name this reader reports itself by, "xmltext".
    [[nodiscard]] static const char16_t* GetModuleName();

private:
    struct Index;
    std::unique_ptr<Index> index_;
};
