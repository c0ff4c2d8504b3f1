// libFuzzer target: the model INI reader (tl40ini) on arbitrary bytes.
//
// Every answer must be defined: fields valid and in column order, captions
// and masks zero-terminated within their buffers, masks of hexadecimal digits
// no longer than the field, the bit-field adjustment bringing every bit mask
// to its width, and titles and folders within their buffers. Nothing may
// crash, leak or read out of bounds.

#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string& iniPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/ecrtl40-model-ini-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        return std::string(folder) + "/MODEL.INI";
    }();
    return path;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void checkFile(const char* path, int fileNo) {
    const CTL40iniFILExxxx definition(path);
    const int count = definition.GetPGMFieldCnt(fileNo);
    check(count >= 0 && count <= 999);
    if (count == 0) return;
    // One entry more than needed, to see that nothing beyond the count is written.
    std::vector<FIELD_INFO> fields(static_cast<std::size_t>(count) + 1);
    std::memset(fields.data(), 0x7E, fields.size() * sizeof(FIELD_INFO));
    for (int forEditor : {0, 1}) {
        check(definition.GetPGMFileField(fileNo, fields.data(), count, forEditor) == count);
        check(fields[static_cast<std::size_t>(count)].Column == 0x7E7E7E7E);
        int lastColumn = 0;
        for (int i = 0; i < count; ++i) {
            const FIELD_INFO& f = fields[static_cast<std::size_t>(i)];
            check(f.Column > lastColumn && f.Column <= 999);
            lastColumn = f.Column;
            check(f.FieldId >= 1 && f.Width >= 1 && f.Width <= 1024);
            check(f.Editable == 0 || f.Editable == 1);
            check(std::memchr(f.Name, '\0', sizeof f.Name) != nullptr);
            const std::size_t mask = strnlen(f.Mask, sizeof f.Mask);
            check(mask <= static_cast<std::size_t>(f.Width));
            for (std::size_t p = 0; p < mask; ++p) check(isHex(f.Mask[p]));
        }
    }
    definition.ChgBitInfoAttribute(fileNo, fields.data(), count);
    for (int i = 0; i < count; ++i) {
        const FIELD_INFO& f = fields[static_cast<std::size_t>(i)];
        if (f.Type == kFieldBit) check(std::strlen(f.Mask) == static_cast<std::size_t>(f.Width));
    }
    // Asking for fewer than there are fills exactly that many.
    check(definition.GetPGMFileField(fileNo, fields.data(), 1, 0) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = iniPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    const CTL40iniPGMFILES list(path.c_str());
    std::vector<int> files = {0, 1, 2, 5, 6, 10, 11, 12, 20, 21, 36, 40, 99, 9999};
    const int listed = list.GetValueCount();
    check(listed >= 0);
    for (int i = 0; i < listed && i < 64; ++i) {
        int fileNo = -1;
        char title[CTL40iniPGMFILES::kTitleSize + 1];
        title[CTL40iniPGMFILES::kTitleSize] = 'Z';
        check(list.GetValueFromIndex(i, &fileNo, title) == 1);
        check(title[CTL40iniPGMFILES::kTitleSize] == 'Z' &&
              std::memchr(title, '\0', CTL40iniPGMFILES::kTitleSize) != nullptr);
        check(list.GetValueFromFileNo(fileNo, title) == 1);
        files.push_back(fileNo);
    }
    for (int fileNo : files) {
        checkFile(path.c_str(), fileNo);
        (void)CTL40iniFILEINF(path.c_str()).IsDataFile(fileNo);
    }
    for (int id : {1, 101, 201, 2006, 2101}) {
        (void)CTL40iniFIELDINF(path.c_str()).IsBarCodeField(id);
        (void)CTL40iniKivFILE_IMPORT(path.c_str()).IsBaseField(id);
    }
    char folder[CTL40iniFILE_EXPORT::kFolderSize + 1];
    folder[CTL40iniFILE_EXPORT::kFolderSize] = 'Z';
    const int hasExport = CTL40iniFILE_EXPORT(path.c_str()).GetExportPath(folder);
    check(folder[CTL40iniFILE_EXPORT::kFolderSize] == 'Z');
    check(hasExport == (folder[0] != '\0' ? 1 : 0));
    const CTL40iniFILE_IMPORT imports(path.c_str());
    (void)imports.GetImportPath(folder);
    check(folder[CTL40iniFILE_EXPORT::kFolderSize] == 'Z');
    for (int i = -1, n = imports.GetFileValueCount(); i <= n; ++i) {
        int fileNo = 0;
        check(imports.GetFileValueFromIndex(i, &fileNo) == (i >= 0 && i < n ? 1 : 0));
    }
    return 0;
}
