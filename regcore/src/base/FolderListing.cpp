#include "FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "regcore/aecrbs_base.h"
#include "regcore/aecrbs_paths.h"

namespace regcore::base {

namespace {

enum class EntryType { File, Folder, Other };

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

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

EntryType typeOf(const std::string& path, unsigned char direntType) {
    switch (direntType) {
        case DT_REG:
            return EntryType::File;
        case DT_DIR:
            return EntryType::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return EntryType::Other;
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return EntryType::Other;
    if (S_ISDIR(info.st_mode)) return EntryType::Folder;
    if (S_ISREG(info.st_mode)) return EntryType::File;
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return EntryType::File;
    }
    return EntryType::Other;
}

class Walker {
public:
    Walker(std::FILE* out, ListingKind kind) : out_(out), kind_(kind) {}

    // `relative` is empty for the listed folder itself.
    bool walk(const std::string& folder, const std::string& relative) {
        std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
        if (!dir) return true;
        while (const dirent* entry = readdir(dir.get())) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            const std::string full = folder + "/" + name;
            const std::string rel = relative.empty() ? std::string(name) : relative + "/" + name;
            switch (typeOf(full, entry->d_type)) {
                case EntryType::Folder:
                    if (name[0] == '.') break;
                    if (!walk(full, rel)) return false;
                    if (kind_ == ListingKind::Folders && !writeLine(rel)) return false;
                    break;
                case EntryType::File:
                    if (kind_ == ListingKind::Files && !writeLine(rel)) return false;
                    break;
                case EntryType::Other:
                    break;
            }
        }
        return true;
    }

private:
    bool writeLine(const std::string& rel) {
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
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const bool walked = Walker(out, kind).walk(root, {});
    const bool closed = std::fclose(out) == 0;
    return walked && closed;
}

bool forEachListed(const std::string& listFile,
                   const std::function<bool(const std::string&)>& line) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(listFile.c_str(), "r"));
    if (!in) return false;
    LineBuffer buffer;
    ssize_t length = 0;
    while ((length = getline(&buffer.data, &buffer.capacity, in.get())) >= 0) {
        std::string text(buffer.data, static_cast<std::size_t>(length));
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.empty()) continue;
        if (!line(text)) return false;
    }
    return std::ferror(in.get()) == 0;
}

TempListFile::TempListFile() {
    char path[261] = {};
    if (AecrbsMakeTempFileEx(path, "Aecrbs", ".csv", 1) == 1) path_ = path;
}

TempListFile::~TempListFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace regcore::base
