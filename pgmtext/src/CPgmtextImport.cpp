/*
 * Imports a program text file into a destination program file for one store, model and file
 * number, and keeps a backup of the destination beside it. ImportExecute gets the range, either
 * preset or asked through CPgmtextImportDialogs, and holds a platform::ProgramFileWrite on the
 * destination for the whole import. It then goes through ImportFile: a data file is copied whole,
 * ReadAllRange copies whole record lines, and ReadBaseRange copies only the base fields the model
 * INI names. Both writers go through writer_, which points at the held writer only while
 * ImportFile runs, and detail_ tells callers why the last ImportExecute ended.
 */
#include "pgmtext/CPgmtextImport.h"

#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/CPgmtextPgmFileRW.h"
#include "pgmtext/PgmtextImportFaults.h"

#include "PgmRecordShape.h"

#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "platform/files.h"
#include "platform/programfilewrite.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using pgmtext::PgmRecordShape;

namespace {

// A path too long for the buffer stays empty (and names no file) rather
// than being cut into the name of another file.
void copyPath(char (&to)[CPgmtextImport::kPathSize], const char* from) {
    // A null source leaves the buffer as it is.
    if (from == nullptr) return;
    platform::text::copyBounded(to, CPgmtextImport::kPathSize, from,
                                platform::text::Overflow::Empty);
}

// Reads the field list the model INI gives for one program file. The vector is empty when the
// count is below one, and it is trimmed to the number GetPGMFileField reports filled, so a
// negative result also gives an empty vector.
std::vector<FIELD_INFO> fieldsOf(const char* model, int store, int kind, int fileNo) {
    const CTL40iniRegKivFILExxxx files(model, store, kind);
    const int count = files.GetPGMFieldCnt(fileNo);
    if (count < 1) return {};
    std::vector<FIELD_INFO> fields(static_cast<std::size_t>(count));
    const int filled = files.GetPGMFileField(fileNo, fields.data(), count, 0);
    fields.resize(static_cast<std::size_t>(std::max(filled, 0)));
    return fields;
}

}  // namespace

// A null model is kept as an empty string, so later model_.c_str() calls never see null.
CPgmtextImport::CPgmtextImport(int fileNo, int dataFile, int storeNo, const char* model,
                               const char* source, const char* destination, int kind)
    : fileNo_(fileNo),
      dataFile_(dataFile),
      storeNo_(storeNo),
      model_(model != nullptr ? model : ""),
      kind_(kind) {
    copyPath(source_, source);
    copyPath(destination_, destination);
}

CPgmtextImport::~CPgmtextImport() = default;

int CPgmtextImport::ImportExecute() {
    // Starts as a failure, so each early return without its own reason reports failed. A cancelled
    // range, a locked destination, a shape mismatch in the readers and success set their own
    // value.
    detail_ = kDetailFailed;
    int range = 1;
    if (SelectRange(&range) == 0) {
        detail_ = kDetailCancelled;
        return 0;
    }
    try {
        // The writer is a local, so its hold on the destination ends whichever way this block is
        // left.
        platform::ProgramFileWrite writer(destination_);
        // A destination open for editing is reported as in use rather than as a plain failure.
        if (writer.state() == platform::ProgramFileWrite::State::LockedForEditing) {
            detail_ = kDetailInUse;
            return 0;
        }
        if (!writer.acquired()) return 0;
        // writer_ must be cleared before writer goes out of scope, here and in the catch, or
        // CopyWhole and WriteDestination would later reach a destroyed object.
        writer_ = &writer;
        const int done = ImportFile(range, source_, destination_);
        writer_ = nullptr;
        if (done != 1) return 0;
    } catch (const std::bad_alloc&) {
        writer_ = nullptr;
        return 0;
    }
    detail_ = kDetailOk;
    return 1;
}

// A preset of 0 or 1 is used without asking, and any other preset opens the range dialog. With the
// fallback dialogs, which answer 0, this means a cancel. Any chosen value other than 1 maps to the
// base range 0.
int CPgmtextImport::SelectRange(int* range) {
    if (presetRange_ == 0 || presetRange_ == 1) {
        *range = presetRange_;
        return 1;
    }
    int chosen = 1;
    if (CPgmtextImportDialogs::Current().SelectRange(IsRangeAllOnly(), &chosen) != 1) return 0;
    *range = chosen == 1 ? 1 : 0;
    return 1;
}

// Returns 1 when the range dialog should offer all fields only. That holds for kind 1 when no
// field of the file is a base field, including a file with no fields listed. Any other kind
// returns 0.
int CPgmtextImport::IsRangeAllOnly() const {
    if (kind_ != 1) return 0;
    const std::vector<FIELD_INFO> fields = fieldsOf(model_.c_str(), storeNo_, kind_, fileNo_);
    const CTL40iniRegKivFILE_IMPORT import(model_.c_str(), storeNo_, kind_);
    for (const FIELD_INFO& f : fields) {
        if (import.IsBaseField(f.FieldId) == 1) return 0;
    }
    return 1;
}

// A data file (dataFile_ 1) ignores the range and is copied whole. Otherwise range 1 copies whole
// records and any other value copies only the base fields.
int CPgmtextImport::ImportFile(int range, const char* source, const char* destination) {
    if (dataFile_ == 1) return CopyWhole(source);
    return range == 1 ? ReadAllRange(source, destination) : ReadBaseRange(source, destination);
}

int CPgmtextImport::CopyWhole(const char* source) {
    // The source is read whole, up to the size limit the record reader uses, and a failed read
    // fails the import.
    auto bytes = platform::files::readWhole(source, CPgmtextPgmFileRW::kMaxFileSize);
    if (!bytes) return 0;
    // A fault reported for this step fails it before anything is written.
    if (PgmtextImportFault(PgmImportStep::DestinationWrite)) return 0;
    return writer_ != nullptr && writer_->replace(*bytes) ? 1 : 0;
}

int CPgmtextImport::WriteDestination(const CPgmtextPgmFileRW& file) {
    if (PgmtextImportFault(PgmImportStep::DestinationWrite)) return 0;
    if (writer_ == nullptr || file.GetBuffer() == nullptr) return 0;
    // Replaces the destination with GetFileSize bytes of the edited buffer. Until this call the
    // readers' copy of the file has only changed in memory.
    return writer_->replace(std::string_view(file.GetBuffer(), file.GetFileSize())) ? 1 : 0;
}

int CPgmtextImport::ReadAllRange(const char* source, const char* destination) {
    CPgmtextPgmFileRW from(source);
    CPgmtextPgmFileRW to(destination);
    // The destination is read too, because its header and tail are kept and only its record bytes
    // are overwritten.
    if (from.ReadPgmFile() != 1 || to.ReadPgmFile() != 1) return 0;
    // One shape, taken from the destination's first record, must fit every record of both files,
    // so source records land in lines of the same layout.
    const auto shape = PgmRecordShape::OfFile(to);
    if (from.GetFieldCount() != to.GetFieldCount() ||
        from.GetRecordLength() != to.GetRecordLength() || !shape || !shape->Fits(to) ||
        !shape->Fits(from)) {
        detail_ = kDetailNoFit;
        return 0;
    }
    const std::size_t length = shape->length();
    const std::size_t fromStart = from.GetDataOffset();
    const std::size_t toStart = to.GetDataOffset();
    std::size_t bytes = 0;
    // With equal record counts, the copy runs from the first record to the nearer file end and
    // carries the source tail along. Otherwise only whole records up to the smaller count are
    // copied: 10 source and 7 destination records of 40 bytes copy 280 bytes and keep the
    // destination's own tail.
    if (from.GetRecordCount() == to.GetRecordCount()) {
        bytes = std::min<std::size_t>(from.GetFileSize() - fromStart, to.GetFileSize() - toStart);
    } else {
        bytes =
            length * static_cast<std::size_t>(std::min(from.GetRecordCount(), to.GetRecordCount()));
    }
    std::memcpy(to.GetBuffer() + toStart, from.GetBuffer() + fromStart, bytes);
    return WriteDestination(to);
}

// Builds baseFields_ from the model INI by walking the field list in order, giving the destination
// line offset and width of each base field. A line is numberWidth digits followed by ,"value" for
// each field, so each field takes its width plus 3. For example, numberWidth 4 and widths 3 and 5
// give offsets 6 and 12. Returns 0, with no entries, when the list is empty or holds no base
// field.
int CPgmtextImport::CreateBaseFieldInfo(int numberWidth) {
    baseFields_.reset();
    baseCount_ = 0;
    const std::vector<FIELD_INFO> fields = fieldsOf(model_.c_str(), storeNo_, kind_, fileNo_);
    if (fields.empty()) return 0;
    const CTL40iniRegKivFILE_IMPORT import(model_.c_str(), storeNo_, kind_);
    int count = 0;
    for (const FIELD_INFO& f : fields) count += import.IsBaseField(f.FieldId) == 1 ? 1 : 0;
    if (count == 0) return 0;
    baseFields_ = std::make_unique<BaseField[]>(static_cast<std::size_t>(count));
    int position = numberWidth + 1;
    int n = 0;
    for (const FIELD_INFO& f : fields) {
        if (import.IsBaseField(f.FieldId) == 1)
            baseFields_[n++] = {f.FieldId, position + 1, f.Width};
        // A negative width counts as zero, so the walk never moves backwards.
        position += std::max(f.Width, 0) + 3;
    }
    // baseCount_ is set only after every entry is filled, so a failure leaves it 0.
    baseCount_ = count;
    return 1;
}

int CPgmtextImport::ReadBaseRange(const char* source, const char* destination) {
    CPgmtextPgmFileRW from(source);
    CPgmtextPgmFileRW to(destination);
    if (from.ReadPgmFile() != 1 || to.ReadPgmFile() != 1) return 0;
    // The destination's number width decides the base offsets, which are then checked against the
    // destination's parsed shape.
    if (CreateBaseFieldInfo(to.GetRecordNumberWidth()) != 1) return 0;
    const auto toShape = PgmRecordShape::OfFile(to);
    const auto fromShape = PgmRecordShape::OfFile(from);
    if (!toShape || !fromShape || !toShape->Fits(to) || !fromShape->Fits(from)) {
        detail_ = kDetailNoFit;
        return 0;
    }
    // Where each base value lies in a source line: at the same column when
    // the source has all fields, else the source holds the base fields only,
    // in order.
    const auto& toValues = toShape->values();
    const auto& fromValues = fromShape->values();
    const bool allFields = from.GetFieldCount() == to.GetFieldCount();
    if (!allFields && fromValues.size() != static_cast<std::size_t>(baseCount_)) {
        detail_ = kDetailNoFit;
        return 0;
    }
    std::vector<std::size_t> fromOffsets;
    for (int i = 0; i < baseCount_; ++i) {
        const BaseField& base = baseFields_[i];
        // The destination value this entry names must be where the model
        // INI puts it.
        const auto column = std::find_if(toValues.begin(), toValues.end(), [&](const auto& v) {
            return v.offset == static_cast<std::size_t>(base.offset);
        });
        if (column == toValues.end() || column->width != static_cast<std::size_t>(base.width)) {
            detail_ = kDetailNoFit;
            return 0;
        }
        // With all fields present, the source value sits at the same field index as the
        // destination column; otherwise the i-th source value is the i-th base field.
        const std::size_t index = allFields ? static_cast<std::size_t>(column - toValues.begin())
                                            : static_cast<std::size_t>(i);
        if (index >= fromValues.size() || fromValues[index].width != column->width) {
            detail_ = kDetailNoFit;
            return 0;
        }
        fromOffsets.push_back(fromValues[index].offset);
    }
    // Records beyond the smaller count keep their destination bytes. In each copied record only
    // the base values change, and the rest of the line stays as in the destination.
    const int records = std::min(from.GetRecordCount(), to.GetRecordCount());
    char* toBuffer = to.GetBuffer();
    const char* fromBuffer = from.GetBuffer();
    for (int r = 0; r < records; ++r) {
        char* toLine =
            toBuffer + to.GetDataOffset() + static_cast<std::size_t>(r) * toShape->length();
        const char* fromLine =
            fromBuffer + from.GetDataOffset() + static_cast<std::size_t>(r) * fromShape->length();
        for (int i = 0; i < baseCount_; ++i) {
            std::memcpy(toLine + baseFields_[i].offset,
                        fromLine + fromOffsets[static_cast<std::size_t>(i)],
                        static_cast<std::size_t>(baseFields_[i].width));
        }
    }
    return WriteDestination(to);
}

// The backup sits beside the destination, with .BAK appended to the full name.
std::string CPgmtextImport::BackupPath() const {
    return std::string(destination_) + ".BAK";
}

int CPgmtextImport::ImportCreateBkup() {
    if (PgmtextImportFault(PgmImportStep::Backup)) return 0;
    // A missing destination, or one that is a folder, gets no backup and returns 0.
    if (!platform::files::exists(destination_) || platform::files::isDirectory(destination_)) {
        return 0;
    }
    // A copy with bytes of its own: the other tools of a store may write the
    // destination in place, and a second name for the same bytes would
    // change with it. An older backup is replaced.
    return platform::files::copyFile(destination_, BackupPath(), false) ? 1 : 0;
}

// A fault reported for the DeleteBackup step fails before the backup is looked at.
int CPgmtextImport::ImportDeleteBkup() {
    if (PgmtextImportFault(PgmImportStep::DeleteBackup)) return 0;
    const std::string backup = BackupPath();
    // Nothing to delete is a failed deletion, as it is for the system call.
    if (!platform::files::exists(backup)) return 0;
    return platform::files::removeFile(backup) ? 1 : 0;
}

// Puts the backup back as the destination. With no backup it returns 0 and leaves the destination
// as it is.
int CPgmtextImport::ImportRecoverBkup() {
    const std::string backup = BackupPath();
    if (!platform::files::exists(backup)) return 0;
    // The rename replaces the destination in one step: there is no moment
    // without a destination.
    return platform::files::rename(backup, destination_) ? 1 : 0;
}
