/*
 * Locates a store's program files by name and folder. Names take the form FILE%03dP with .TXT or
 * .DAT, the maintenance folder lies under the database path, store and model folders, and the
 * DEFAULT folder lies under the side's root and model. The constructor loads the store record, and
 * derived constructors set model_ and then call InitFolders, which fills mainte_ and default_. The
 * base's virtual hooks make no INI reader and no root path, so through the base alone no file is a
 * data file. The folder and full-path builders return early for a store number below 1.
 */
#include "pgmtext/CPgmtextRegKivPgmFile.h"

#include "regcore/CBasePath.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Upper bound for the zero-padding width in ConvFileNoToString.
constexpr int kMaxDigits = 255;

// A path or name that does not fit the caller's buffer is left empty, never
// cut into another, shorter path.
bool copyBounded(char* out, const std::string& text) {
    return platform::text::copyBounded(out, CPgmtextRegKivPgmFile::kPathSize, text,
                                       platform::text::Overflow::Empty);
}

// fileNo 7 gives FILE007P, FILE007P.TXT or FILE007P.DAT. Larger numbers just grow, so 1234 gives
// FILE1234P.
std::string fileName(int fileNo, bool extension, bool data) {
    char name[32];
    std::snprintf(name, sizeof name, "FILE%03dP", fileNo);
    std::string out = name;
    if (extension) out += data ? ".DAT" : ".TXT";
    return out;
}

// Reads at most limit leading digits and stops at the first other character, so "12a" gives 12 and
// a null, empty or non-digit text gives 0. A value over INT_MAX saturates instead of wrapping.
int leadingDigits(const char* text, std::size_t limit) {
    if (text == nullptr) return 0;
    long long value = 0;
    for (std::size_t i = 0; i < limit && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

CPgmtextRegKivPgmFile::CPgmtextRegKivPgmFile(int storeNo) : storeNo_(storeNo) {
    CTL40edbStore().GetStoreFromStoreNo(storeNo, &store_);
}

// Must run after model_ is set: GetMaintePath uses the virtual model folder name and
// GetDefaultPath needs the model name.
void CPgmtextRegKivPgmFile::InitFolders() {
    GetMaintePath(mainte_, 0);
    GetDefaultPath(default_);
}

// --- The base has no kind --------------------------------------------------

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextRegKivPgmFile::NewCTL40iniRegKivFILEINF(const char*,
                                                                                       int) const {
    // Base hooks make no INI reader, an empty model folder name and no root path, so the lookups
    // that depend on them fail or stay empty.
    return nullptr;
}

std::unique_ptr<CTL40iniRegKivFILEINF> CPgmtextRegKivPgmFile::NewCTL40iniRegKivFILEINF(
    const char*) const {
    return nullptr;
}

std::unique_ptr<CTL40iniRegKivPGMFILES> CPgmtextRegKivPgmFile::NewCTL40iniRegKivPGMFILES(
    const char*, int) const {
    return nullptr;
}

void CPgmtextRegKivPgmFile::CreateRegKivModelNoDirName(char* out) const {
    if (out != nullptr) out[0] = '\0';
}

int CPgmtextRegKivPgmFile::GetRegKivPath(char*) const {
    return 0;
}

void CPgmtextRegKivPgmFile::AddDefDirName(char* path) const {
    if (path != nullptr) AecrbsAddPath(path, "DEFAULT");
}

// --- Names -----------------------------------------------------------------

void CPgmtextRegKivPgmFile::CreatePgmFileName(int fileNo, char* out, int extension) const {
    if (storeNo_ < 1 || out == nullptr) return;
    copyBounded(out, fileName(fileNo, extension == 1, false));
}

void CPgmtextRegKivPgmFile::CreatePgmFileName(int fileNo, char* out, int extension,
                                              int dataExtension, int folder) const {
    if (storeNo_ < 1 || out == nullptr) return;
    std::string name = fileName(fileNo, extension == 1, dataExtension == 1);
    copyBounded(out, folder != 0 ? platform::paths::join(mainte_, name) : name);
}

// This form ignores the model and the store number and never adds a folder.
void CPgmtextRegKivPgmFile::CreatePgmFileName(int fileNo, char* out, const char* /*model*/,
                                              int extension) const {
    if (out == nullptr) return;
    copyBounded(out, fileName(fileNo, extension == 1, false));
}

// Builds the format at run time: width 5 and fileNo 42 give %05d and 00042, and width 0 gives %d
// and 42. Negative widths count as 0 and widths over 255 as 255. out must hold kPathSize bytes.
void CPgmtextRegKivPgmFile::ConvFileNoToString(int fileNo, char* out, int width) const {
    if (out == nullptr) return;
    width = std::clamp(width, 0, kMaxDigits);
    char format[16];
    std::snprintf(format, sizeof format, "%s%d%s", "%0", width, "d");
    if (width == 0) std::snprintf(format, sizeof format, "%%d");
    std::snprintf(out, kPathSize, format, fileNo);
}

void CPgmtextRegKivPgmFile::ConvFieldNoToString(int fieldNo, char* out) const {
    // Writes at most 11 characters plus the terminator; 7 gives 007.
    if (out != nullptr) std::snprintf(out, 12, "%03d", fieldNo);
}

int CPgmtextRegKivPgmFile::ConvFileNoToInt(const char* text) const {
    return leadingDigits(text, SIZE_MAX);
}

int CPgmtextRegKivPgmFile::ConvFieldNoToInt(const char* text) const {
    return leadingDigits(text, SIZE_MAX);
}

// Takes the name after the last separator, skips its first four characters without checking them,
// and reads up to seven digits: .../FILE012P.TXT gives 12. A name shorter than four characters
// gives 0.
int CPgmtextRegKivPgmFile::GetFileNoFromFileName(const char* path) const {
    if (path == nullptr) return 0;
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (platform::paths::isSeparator(*p)) name = p + 1;
    }
    if (std::strlen(name) < 4) return 0;
    return leadingDigits(name + 4, 7);
}

// --- Folders ---------------------------------------------------------------

int CPgmtextRegKivPgmFile::GetMaintePath(char* out, int create) const {
    // Builds database path / store folder / model folder / MAINTE and copies it to out even when
    // the folder is not made. With create 1, a missing folder is made and the result of making it
    // is returned.
    if (storeNo_ < 1 || out == nullptr) return 0;
    char path[kPathSize] = {};
    // Without a database folder the path would be relative to wherever the
    // program runs: refuse instead.
    if (CBasePath().GetDataBasePath(path) != 1 || path[0] == '\0') return 0;
    char element[kPathSize] = {};
    CBasePath().CreateStoreNoDirName(storeNo_, element);
    AecrbsAddPath(path, element);
    CreateRegKivModelNoDirName(element);
    AecrbsAddPath(path, element);
    AecrbsAddPath(path, "MAINTE");
    std::memcpy(out, path, kPathSize);
    if (create == 1 && !platform::files::isDirectory(path)) return AecrbsMakeDirectoryEx(path);
    return 1;
}

void CPgmtextRegKivPgmFile::GetDefaultPath(char* out) const {
    // Leaves out unchanged without a store number, a model name or a root path; otherwise out
    // becomes root / model name / DEFAULT.
    if (storeNo_ < 1 || out == nullptr || model_.ModelName[0] == '\0') return;
    char path[kPathSize] = {};
    if (GetRegKivPath(path) != 1) return;
    AecrbsAddPath(path, model_.ModelName);
    AddDefDirName(path);
    std::memcpy(out, path, kPathSize);
}

// Asks the side's FILEINF reader; with no reader, as in the base, every file counts as a text
// file.
bool CPgmtextRegKivPgmFile::IsDataFile(int fileNo) const {
    auto fileInf = NewCTL40iniRegKivFILEINF(model_.ModelName, storeNo_);
    return fileInf != nullptr && fileInf->IsDataFile(fileNo) == 1;
}

int CPgmtextRegKivPgmFile::CreateFullPath(int fileNo, const char* folder, char* out) const {
    // Without its folder (no database folder, no model) the name alone would
    // be a path relative to wherever the program runs.
    if (storeNo_ < 1 || out == nullptr || folder[0] == '\0') return 0;
    // The extension follows the data-file flag. A joined path that does not fit empties out and
    // returns 0; otherwise out keeps the path, and success needs it to name an existing file, not
    // a folder.
    if (!copyBounded(out,
                     platform::paths::join(folder, fileName(fileNo, true, IsDataFile(fileNo)))))
        return 0;
    return platform::files::exists(out) && !platform::files::isDirectory(out) ? 1 : 0;
}

int CPgmtextRegKivPgmFile::CreateMainteFullPath(int fileNo, char* out) const {
    return CreateFullPath(fileNo, mainte_, out);
}

int CPgmtextRegKivPgmFile::CreateDefaultFullPath(int fileNo, char* out) const {
    return CreateFullPath(fileNo, default_, out);
}
