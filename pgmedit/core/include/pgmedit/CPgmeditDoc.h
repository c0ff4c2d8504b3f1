#pragma once

// The one program file the editor edits: its bytes as one block, the
// geometry of its record lines, and its field definitions, with record and
// field access for the grid. Plain C++: the Qt document/view binding sits on
// top (pgmedit/ui).
//
// Field numbers index the field definitions (0 .. GetFieldCount() - 1),
// records are 0-based; callers stay within the counts. A record line whose
// values end before a field's column shows that field as blanks and ignores
// writes to it; a value never grows or shrinks its record line.

#include "pgmedit/DocumentReporter.h"
#include "pgmedit/FieldDefinitions.h"
#include "pgmedit/ProgramBlock.h"
#include "pgmedit/ProgramFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPgmeditDoc {
public:
    CPgmeditDoc(std::unique_ptr<pgmedit::FieldDefinitions> definitions,
                pgmedit::DocumentReporter& reporter);
    virtual ~CPgmeditDoc();
    CPgmeditDoc(const CPgmeditDoc&) = delete;
    CPgmeditDoc& operator=(const CPgmeditDoc&) = delete;

    // --- Opening and saving ------------------------------------------------
    // Opens and loads the file; the comment set before (SetComment) decides
    // the comment line. Non-zero on success; on failure the reason has been
    // reported and the document holds nothing.
    virtual int OnOpenDocument(const std::string& path);
    // Writes the block over the open file (the path is not used). Non-zero on
    // success; on failure "File Write Error !!" has been reported, the file
    // keeps its old contents and the document stays modified.
    virtual int OnSaveDocument(const std::string& path);

    void SetComment(std::string comment) { comment_ = std::move(comment); }
    [[nodiscard]] const std::string& GetComment() const { return comment_; }
    [[nodiscard]] const std::string& GetPathName() const { return path_; }

    // Called at the start of every save, before the block is written: the
    // grid stores an edit still open in a cell.
    void SetBeforeSave(std::function<void()> hook) { beforeSave_ = std::move(hook); }
    // Called after every change of a value (record, field).
    void SetChangeListener(std::function<void(int, int)> listener) {
        onChange_ = std::move(listener);
    }
    // For tests: how saves replace the file (by default under the editing
    // lock the document holds).
    void SetWriter(pgmedit::ProgramFile::Writer writer) { file_.setWriter(std::move(writer)); }

    // --- Records and fields ------------------------------------------------
    [[nodiscard]] virtual int GetRecordCount() const { return geometry_.recordCount; }
    virtual int LoadFieldInfo();
    [[nodiscard]] virtual int GetFieldWidth(int field) const;
    [[nodiscard]] virtual int IsFieldEditable(int field) const;
    virtual int GetFieldMask(int field, std::string& out) const;
    [[nodiscard]] virtual int IsBarCodeField(int field) const;
    virtual int LoadBitInfo();
    virtual void GetFieldText(int record, int field, std::string& out) const;
    virtual void SetFieldText(int record, int field, std::string& text);

    // The bytes of a value exactly as they lie in the record line (at most
    // the field width), and writing such bytes back over it: undo and redo
    // restore values through these. A write never changes the line's length.
    void GetStoredText(int record, int field, std::string& out) const;
    void PutStoredText(int record, int field, std::string_view bytes);

    [[nodiscard]] int GetFieldCount();
    [[nodiscard]] int GetFieldCount() const { return fieldCount_; }
    [[nodiscard]] int GetFieldType(int field) const;
    [[nodiscard]] int GetFieldId(int field) const;
    void GetFieldName(int field, std::string& out) const;
    // (typed AND mask) OR (stored AND NOT mask) for bit and hexadecimal
    // fields; text and decimal fields keep `text`.
    void MergeMaskedDigits(int record, int field, std::string& text) const;
    // Fit `text` to the width of `field` (the field being edited).
    void FitDecimalToWidth(std::string& text, int field) const;
    void FitTextToWidth(std::string& text, int field) const;
    // 1 when a bit field of the file protects some of its bits (a mask digit
    // other than "f"): pasting whole records would overwrite those bits.
    [[nodiscard]] int IsSpecialBitFile() const { return specialBitFile_ ? 1 : 0; }

    [[nodiscard]] bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // --- Raw block (benchmarks, tests) --------------------------------------
    [[nodiscard]] std::string_view GetBlock() const { return block_; }
    [[nodiscard]] const pgmedit::BlockGeometry& GetGeometry() const { return geometry_; }
    [[nodiscard]] const std::vector<FIELD_INFO>& GetFieldInfos() const { return fields_; }

private:
    struct Span {
        std::size_t offset = 0;  // first byte of the field's text in the block
        std::size_t length = 0;  // bytes of text the value can hold there
    };

    int LoadProgramBlock(std::string bytes);
    int WriteProgramBlock();
    void DeleteContents();
    // Where the text of `field` lies in record `record`; length 0 when the
    // line has no value at the field's column.
    [[nodiscard]] Span FieldSpan(int record, int field) const;

    std::unique_ptr<pgmedit::FieldDefinitions> definitions_;
    pgmedit::DocumentReporter& reporter_;
    pgmedit::ProgramFile file_;
    std::string path_;
    std::string block_;
    pgmedit::BlockGeometry geometry_;
    std::string comment_;
    int fieldCount_ = 0;
    std::vector<FIELD_INFO> fields_;
    // Asked once per field at load: painting asks for every visible cell.
    std::vector<char> barcode_;
    bool specialBitFile_ = false;
    bool modified_ = false;
    std::function<void()> beforeSave_;
    std::function<void(int, int)> onChange_;
};
