#pragma once

// Names and folders of the program files of one store, for the register
// (CPgmtextPgmFile) or the KIV side (CPgmtextKivPgmFile):
//   maintenance copy  <database>/S%03d/<M001|O001>/MAINTE/FILE%03dP.TXT
//   default copy      <RegisterPath|KivPath>/<model>/DEFAULT/FILE%03dP.TXT
// (".DAT" for the data files the model INI lists). This family is the only
// place that composes these names.
//
// A default-constructed object has store number -1: the naming operations
// that need no folder work, every folder operation refuses (0, or its output
// untouched). The same holds for a store number below 1. Path buffers hold
// kPathSize characters.

#include "pgmtext/pgmtext_export.h"

#include "tl40brc/edb_records.h"

#include <memory>
#include <string>

class CTL40iniRegKivFILEINF;
class CTL40iniRegKivPGMFILES;

class PGMTEXT_API CPgmtextRegKivPgmFile {
public:
    static constexpr int kPathSize = 261;

    CPgmtextRegKivPgmFile() = default;
    virtual ~CPgmtextRegKivPgmFile() = default;
    CPgmtextRegKivPgmFile(const CPgmtextRegKivPgmFile&) = default;
    CPgmtextRegKivPgmFile& operator=(const CPgmtextRegKivPgmFile&) = default;

    // --- Names -------------------------------------------------------------

    // "FILE%03dP", with ".TXT" when `extension` is 1. Nothing is written
    // while the store number is below 1.
    void CreatePgmFileName(int fileNo, char* out, int extension) const;
    // As above, with the maintenance folder in front when `folder` is not 0
    // and ".DAT" in place of ".TXT" when `dataExtension` is 1.
    void CreatePgmFileName(int fileNo, char* out, int extension, int dataExtension,
                           int folder) const;
    // "FILE%03dP" (+ ".TXT"); needs no store. `model` is not used.
    void CreatePgmFileName(int fileNo, char* out, const char* model, int extension) const;

    // The number with at least `width` digits, zero-padded (width 0 to 255;
    // a width outside is brought into that range).
    void ConvFileNoToString(int fileNo, char* out, int width) const;
    // "%03d".
    void ConvFieldNoToString(int fieldNo, char* out) const;
    // The decimal value of the leading digits; 0 without digits (or for a
    // null text); values beyond the int range stop at its largest value.
    [[nodiscard]] int ConvFileNoToInt(const char* text) const;
    [[nodiscard]] int ConvFieldNoToInt(const char* text) const;
    // The number in a program file's name: the leading digits of the (up
    // to) 7 characters after "FILE" of the path's last element ("/" and "\\"
    // both separate). FILE005P.TXT and C:\x\FILE005P.TXT give 5; 0 without
    // digits there.
    [[nodiscard]] int GetFileNoFromFileName(const char* path) const;

    // --- Folders -----------------------------------------------------------

    // The maintenance folder <database>/S%03d/<M001|O001>/MAINTE. With
    // `create` 1 a missing folder is made with its parents. 0 when the store
    // number is below 1, the database folder is not known, or the folder
    // cannot be made.
    int GetMaintePath(char* out, int create) const;
    // The default folder <root>/<model>/DEFAULT; `out` untouched when the
    // store number is below 1, the kind's root folder is not known or the
    // store has no model of this kind.
    void GetDefaultPath(char* out) const;
    // Folder + name of program file `fileNo` (".DAT" for a data file). 0 and
    // `out` untouched when the store number is below 1 or the folder is not
    // known; otherwise `out` is filled and the result says whether the file
    // exists.
    int CreateMainteFullPath(int fileNo, char* out) const;
    int CreateDefaultFullPath(int fileNo, char* out) const;

    // Copies default copies into the maintenance folder: file `fileNo`, or
    // every file the model's program-file list holds for -1. A file is copied
    // when its default copy exists and the maintenance copy is missing or
    // `overwrite` is not 0. 1 when every copy needed was made; 0 when the
    // store number is below 1, the list cannot be made, or any copy or
    // folder failed (the other files are still copied). A maintenance copy
    // open for editing is not replaced (and counts as failed).
    int CopyPgmFileDefaultToMainte(int fileNo, int overwrite) const;

    // Whether `replacement` may replace `file` (copies of program `fileNo`):
    // 0 when the store number is below 1, either file is missing or its first
    // line cannot be read. First lines that differ (ignoring case) are
    // warned about ("CRDS_ERR_READDATA_TYPE") but pass. A data file whose
    // replacement is larger is warned about ("CRDS_ERR_READDATA") and
    // refused. Warnings go to CPgmtextMessageSink with `caption`.
    int DiffPgmFile(int fileNo, const char* file, const char* replacement,
                    std::string caption) const;

    [[nodiscard]] int GetStoreNo() const { return storeNo_; }
    [[nodiscard]] const STORE_EDB& GetStoreRecord() const { return store_; }
    [[nodiscard]] const MODEL_EDB& GetModelRecord() const { return model_; }

protected:
    // Loads the store record; the subclass then loads the model and the
    // folders (InitFolders).
    explicit CPgmtextRegKivPgmFile(int storeNo);
    void InitFolders();

    // The operations of one kind; the base has no kind and answers none.
    virtual void AbstractDummy() {}
    [[nodiscard]] virtual std::unique_ptr<CTL40iniRegKivFILEINF> NewCTL40iniRegKivFILEINF(
        const char* model, int storeNo) const;
    [[nodiscard]] virtual std::unique_ptr<CTL40iniRegKivFILEINF> NewCTL40iniRegKivFILEINF(
        const char* model) const;
    [[nodiscard]] virtual std::unique_ptr<CTL40iniRegKivPGMFILES> NewCTL40iniRegKivPGMFILES(
        const char* model, int storeNo) const;
    virtual void CreateRegKivModelNoDirName(char* out) const;
    virtual int GetRegKivPath(char* out) const;
    virtual void AddDefDirName(char* path) const;

    int storeNo_ = -1;
    STORE_EDB store_{};
    MODEL_EDB model_{};
    char mainte_[kPathSize] = {};
    char default_[kPathSize] = {};

private:
    int CreateFullPath(int fileNo, const char* folder, char* out) const;
    [[nodiscard]] bool IsDataFile(int fileNo) const;
};
