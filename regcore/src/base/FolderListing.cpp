/*
 * Writes listing files by walking a folder with Walker, which decides what each entry counts as
 * through listedType and writes one relative path per line through writeLine, and reads them back
 * with forEachListed. writeListing opens and closes the output itself and hands the open stream to
 * one Walker for the whole recursive walk. forEachListed strips each line feed and skips empty
 * lines before calling back. TempListFile supplies the scratch path that callers write and read,
 * and removes it when it goes away.
 */
#include "FolderListing.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "regcore/aecrbs_base.h"
#include "regcore/aecrbs_paths.h"

namespace regcore::base {

namespace {

using platform::files::FileType;

// Deleter for the unique_ptr in forEachListed, so the list file is closed on every return,
// including the early one when the callback refuses a line.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// getline's growing buffer, freed however the reading loop ends.
struct LineBuffer {
    char* data = nullptr;
    std::size_t capacity = 0;
    LineBuffer() = default;
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() { std::free(data); }
};

// A folder entry as the listing sees it: a link to a file is a file, a link
// to a folder is not followed, anything else is left out.
FileType listedType(const std::string& path, FileType own) {
    // Files, folders and other non-link types keep the type the folder enumeration reported; only
    // a link costs an extra lookup of its target.
    if (own != FileType::Link) return own;
    return platform::files::targetTypeOf(path) == FileType::File ? FileType::File : FileType::Other;
}

class Walker {
public:
    Walker(std::FILE* out, ListingKind kind) : out_(out), kind_(kind) {}

    // `relative` is empty for the listed folder itself.
    bool walk(const std::string& folder, const std::string& relative) {
        bool ok = true;
        // A folder that cannot be opened gives no lines and no failure.
        platform::folders::forEachEntry(folder, [&](const platform::folders::Entry& entry) {
            const std::string& name = entry.name;
            const std::string full = folder + "/" + name;
            const std::string rel = relative.empty() ? name : relative + "/" + name;
            switch (listedType(full, entry.type)) {
                case FileType::Folder:
                    // Any name starting with '.' is skipped with everything below it, which also
                    // covers "." and ".." entries.
                    if (name[0] == '.') break;
                    if (!walk(full, rel)) ok = false;
                    // The folder's own line is written only after its subtree has been walked, so
                    // "a/b" comes before "a", and only while nothing has failed.
                    if (ok && kind_ == ListingKind::Folders && !writeLine(rel)) ok = false;
                    break;
                case FileType::File:
                    if (kind_ == ListingKind::Files && !writeLine(rel)) ok = false;
                    break;
                default:
                    break;
            }
            return ok;
        });
        return ok;
    }

private:
    bool writeLine(const std::string& rel) {
        // A name holding CR or LF is refused, because read back it would split into two paths.
        if (rel.find_first_of("\r\n") != std::string::npos) return false;
        return std::fputs(rel.c_str(), out_) >= 0 && std::fputc('\n', out_) != EOF;
    }

    std::FILE* out_;
    ListingKind kind_;
};

}  // namespace

bool writeListing(const std::string& listFile, const std::string& folder, ListingKind kind) {
    std::FILE* out = std::fopen(listFile.c_str(), "w");
    if (out == nullptr) return false;
    // Trailing separators are dropped so that joined paths get a single "/", e.g. "/tmp/x/" gives
    // "/tmp/x/name".
    const std::string root = platform::paths::withoutTrailingSeparators(folder);
    const bool walked = Walker(out, kind).walk(root, {});
    // fclose runs even after a failed walk, and its own failure (a buffered write that could not
    // be flushed) also fails the listing.
    const bool closed = std::fclose(out) == 0;
    return walked && closed;
}

bool forEachListed(const std::string& listFile,
                   const std::function<bool(const std::string&)>& line) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(listFile.c_str(), "r"));
    if (!in) return false;
    LineBuffer buffer;
    ssize_t length = 0;
    // getline returns the length including any '\n' and -1 at end of file or on error; ferror
    // afterwards tells the two apart.
    while ((length = getline(&buffer.data, &buffer.capacity, in.get())) >= 0) {
        std::string text(buffer.data, static_cast<std::size_t>(length));
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.empty()) continue;
        if (!line(text)) return false;
    }
    return std::ferror(in.get()) == 0;
}

TempListFile::TempListFile() {
    char path[AECRBS_MAX_PATH] = {};
    // On failure path_ stays empty, so valid() is false and the destructor removes nothing.
    if (AecrbsMakeTempFileEx(path, "Aecrbs", ".csv", 1) == 1) path_ = path;
}

TempListFile::~TempListFile() {
    if (!path_.empty()) platform::files::removeFile(path_);
}

}  // namespace regcore::base
