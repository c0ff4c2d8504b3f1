#pragma once

// Replaces the records of one program file (the destination, a store's
// maintenance copy) by those of another copy of the same program file (the
// source: another store's copy, or a converted CSV file): all fields, or
// only the base fields the model INI names ("BASEFIELDS"). The destination's
// header lines, size and everything else stay. A data file is copied whole.
//
// Nothing is copied from a source that does not fit: every record line of
// both files must have the shape of the destination's first record line (or,
// for base fields, the source's own), carry its own number and hold no quote,
// comma or line break in a value; otherwise the detail result is 2. The
// destination is replaced atomically and not at all while it is open in the
// editor (detail 4). The engine shows nothing; its caller reports, and backs
// the destination up around it (ImportCreateBkup and the two others).

#include "pgmtext/pgmtext_export.h"

#include <cstdint>
#include <memory>
#include <string>

class CPgmtextPgmFileRW;

namespace platform {
class ProgramFileWrite;
}

class PGMTEXT_API CPgmtextImport {
public:
    static constexpr int kPathSize = 261;

    enum Detail : int {
        kDetailOk = 0,
        kDetailCancelled = 1,
        kDetailNoFit = 2,
        kDetailFailed = 3,
        kDetailInUse = 4,  // the destination is open in the editor
    };

    struct BaseField {
        std::int32_t id;
        std::int32_t offset;  // of the value's text in a destination record line
        std::int32_t width;
    };

    CPgmtextImport(int fileNo, int dataFile, int storeNo, const char* model, const char* source,
                   const char* destination, int kind);
    ~CPgmtextImport();
    CPgmtextImport(const CPgmtextImport&) = delete;
    CPgmtextImport& operator=(const CPgmtextImport&) = delete;

    // 1 when the records were imported; otherwise 0 and the detail result
    // says why.
    int ImportExecute();
    [[nodiscard]] int GetDetailResult() const { return detail_; }

    // Answers the range question without asking (1 all fields, 0 base
    // fields); -1 (the default) asks through CPgmtextImportDialogs.
    void SetRange(int range) { presetRange_ = range; }

    // The backup "<destination>.BAK": a copy of the destination (an older
    // backup is replaced), deleted, or put back in place of the destination
    // (atomic rename). Each 1 on success; deleting or recovering without a
    // backup gives 0, and recovering then leaves the destination.
    int ImportCreateBkup();
    int ImportDeleteBkup();
    int ImportRecoverBkup();

    [[nodiscard]] int GetBaseFieldCount() const { return baseCount_; }
    [[nodiscard]] const BaseField* GetBaseFields() const { return baseFields_.get(); }

private:
    int SelectRange(int* range);
    [[nodiscard]] int IsRangeAllOnly() const;
    int ImportFile(int range, const char* source, const char* destination);
    int ReadAllRange(const char* source, const char* destination);
    int ReadBaseRange(const char* source, const char* destination);
    int CreateBaseFieldInfo(int numberWidth);
    int CopyWhole(const char* source);
    int WriteDestination(const CPgmtextPgmFileRW& file);
    [[nodiscard]] std::string BackupPath() const;

    int fileNo_;
    int dataFile_;
    int storeNo_;
    int baseCount_ = 0;
    int detail_ = kDetailFailed;
    std::string model_;
    char source_[kPathSize] = {};
    char destination_[kPathSize] = {};
    std::unique_ptr<BaseField[]> baseFields_;
    int kind_;
    int presetRange_ = -1;
    platform::ProgramFileWrite* writer_ = nullptr;  // held while ImportExecute runs
};
