/*
 * Opens a program file, keeps its whole content as one byte block, and reads and writes field
 * values in place inside that block. Opening runs in a fixed order: the ProgramFile takes the lock
 * and reads the bytes, the old contents are dropped, then the block geometry, the field
 * definitions and the bit-field masks are loaded, and any failure closes the file and clears
 * everything again. A value is found by locating its record's line from the geometry and its
 * comma-separated, quoted piece from the field's Column. Every edit overwrites exactly as many
 * bytes as it removes, so record offsets never shift, and then sets modified_ and calls onChange_.
 * Saving writes the whole block back through the same ProgramFile.
 */
#include "pgmedit/CPgmeditDoc.h"

#include "pgmedit/EditorStrings.h"
#include "pgmedit/FieldRules.h"

#include <algorithm>
#include <new>

using pgmedit::DocumentReporter;

CPgmeditDoc::CPgmeditDoc(std::unique_ptr<pgmedit::FieldDefinitions> definitions,
                         DocumentReporter& reporter)
    : definitions_(std::move(definitions)), reporter_(reporter) {}

CPgmeditDoc::~CPgmeditDoc() = default;

// Empties the loaded data and releases the block's memory, which can be large. It leaves
// modified_, path_ and the file lock alone, so OnOpenDocument resets modified_ itself and its fail
// path closes the file separately.
void CPgmeditDoc::DeleteContents() {
    block_.clear();
    block_.shrink_to_fit();
    geometry_ = {};
    fields_.clear();
    barcode_.clear();
    fieldCount_ = 0;
    specialBitFile_ = false;
}

int CPgmeditDoc::OnOpenDocument(const std::string& path) {
    path_ = path;
    std::string bytes;
    // The file is opened before DeleteContents, so a locked, unreadable or oversized file leaves
    // whatever the document already held untouched.
    switch (file_.open(path, bytes)) {
        case pgmedit::ProgramFile::OpenResult::Opened:
            break;
        case pgmedit::ProgramFile::OpenResult::Locked:
            reporter_.fileError(path, DocumentReporter::FileStep::Locked);
            return 0;
        case pgmedit::ProgramFile::OpenResult::Unreadable:
            reporter_.fileError(path, DocumentReporter::FileStep::Open);
            return 0;
        // An oversized file is reported with the same message as a failed allocation.
        case pgmedit::ProgramFile::OpenResult::TooLarge:
            // No block is taken for it: far beyond any program file.
            reporter_.message(pgmedit::kIdsNoMemory);
            return 0;
    }
    DeleteContents();
    // This is cleared before LoadProgramBlock because reconciling the comment line may set it
    // again.
    modified_ = false;
    // A zero message means the step has already reported its own error, as LoadProgramBlock does.
    // Closing the file here also releases the editing lock.
    auto fail = [this](int message) {
        if (message) reporter_.message(message);
        file_.close();
        DeleteContents();
        return 0;
    };
    // Any allocation failure in the three loads becomes the no-memory message instead of escaping.
    try {
        if (!LoadProgramBlock(std::move(bytes))) return fail(0);
        // An empty field list counts as a failure just like a failed read of the definitions.
        if (!LoadFieldInfo() || fieldCount_ == 0) return fail(pgmedit::kIdsNoEditField);
        if (!LoadBitInfo()) return fail(pgmedit::kIdsNoBitDefinition);
    } catch (const std::bad_alloc&) {
        return fail(pgmedit::kIdsNoMemory);
    }
    return 1;
}

// The bytes are taken by value so the caller can move its buffer in without a copy. When no record
// layout is found, the message is reported here and 0 is returned, so the caller passes no message
// of its own.
int CPgmeditDoc::LoadProgramBlock(std::string bytes) {
    block_ = std::move(bytes);
    if (!pgmedit::findBlockGeometry(block_, geometry_)) {
        reporter_.message(pgmedit::kIdsNoRecord);
        return 0;
    }
    // Reconciling can change the block right after opening, and it then marks the document as
    // modified even though the user has not edited anything yet.
    if (pgmedit::reconcileCommentLine(block_, geometry_, comment_)) modified_ = true;
    return 1;
}

// The path argument is ignored: the block always goes to the file opened by OnOpenDocument. The
// beforeSave_ hook runs first, so anything it writes into the block is saved, and modified_ is
// cleared only when the write succeeds.
int CPgmeditDoc::OnSaveDocument(const std::string&) {
    if (beforeSave_) beforeSave_();
    if (!WriteProgramBlock()) return 0;
    modified_ = false;
    return 1;
}

// An empty block means nothing is loaded, and it is refused without a message. A failed write is
// reported and returns 0.
int CPgmeditDoc::WriteProgramBlock() {
    if (block_.empty()) return 0;
    if (!file_.write(block_)) {
        reporter_.message(pgmedit::kIdsFileWriteError);
        return 0;
    }
    return 1;
}

// --- Field definitions -------------------------------------------------------

int CPgmeditDoc::GetFieldCount() {
    // The count is cached and the definitions are asked again only while it is below 1. A negative
    // answer is stored as 0; for example, -3 becomes 0, and the next call asks again.
    if (fieldCount_ < 1) fieldCount_ = std::max(0, definitions_->fieldCount());
    return fieldCount_;
}

// Room is made for the full count, but readFields may fill fewer entries. The number filled is
// clamped into [0, count] and the vector is cut to it: with a count of 10, a result of 7 keeps 7
// entries and a result of 12 keeps 10.
int CPgmeditDoc::LoadFieldInfo() {
    const int count = GetFieldCount();
    if (count <= 0) return 0;
    fields_.assign(static_cast<std::size_t>(count), FIELD_INFO{});
    const int filled = definitions_->readFields(fields_.data(), count);
    fieldCount_ = std::clamp(filled, 0, count);
    fields_.resize(static_cast<std::size_t>(fieldCount_));
    barcode_.clear();
    for (auto& f : fields_) {
        // Definitions come from a file a user can edit: never trust the
        // terminators or a negative width.
        f.Name[kFieldNameSize - 1] = '\0';
        f.Mask[kFieldMaskSize - 1] = '\0';
        f.Width = std::max(f.Width, 0);
        // barcode_ runs parallel to fields_ and uses the same index, which is why it is rebuilt
        // here on every load.
        barcode_.push_back(definitions_->isBarCodeField(f.FieldId) ? 1 : 0);
    }
    return fieldCount_ > 0 ? 1 : 0;
}

// Fields of type 4 are bit fields. When any of them has a mask character other than f or F,
// specialBitFile_ is set. This function returns 1 on every path.
int CPgmeditDoc::LoadBitInfo() {
    const bool hasBitFields = std::any_of(fields_.begin(), fields_.end(),
                                          [](const FIELD_INFO& f) { return f.Type == 4; });
    specialBitFile_ = false;
    if (!hasBitFields) return 1;
    // The masks are adjusted before they are checked below, so the check sees the adjusted masks.
    definitions_->adjustBitFields(fields_.data(), fieldCount_);
    for (const auto& f : fields_) {
        if (f.Type != 4) continue;
        const std::string_view mask(f.Mask);
        if (std::any_of(mask.begin(), mask.end(), [](char c) { return c != 'f' && c != 'F'; }))
            specialBitFile_ = true;
    }
    return 1;
}

// The field accessors below do not check their index, which must be in [0, GetFieldCount()).
int CPgmeditDoc::GetFieldWidth(int field) const {
    return fields_[static_cast<std::size_t>(field)].Width;
}

int CPgmeditDoc::IsFieldEditable(int field) const {
    return fields_[static_cast<std::size_t>(field)].Editable;
}

int CPgmeditDoc::GetFieldMask(int field, std::string& out) const {
    out = fields_[static_cast<std::size_t>(field)].Mask;
    // An empty mask returns 0 and leaves out empty.
    return out.empty() ? 0 : 1;
}

int CPgmeditDoc::IsBarCodeField(int field) const {
    return barcode_[static_cast<std::size_t>(field)];
}

int CPgmeditDoc::GetFieldType(int field) const {
    return fields_[static_cast<std::size_t>(field)].Type;
}

int CPgmeditDoc::GetFieldId(int field) const {
    return fields_[static_cast<std::size_t>(field)].FieldId;
}

void CPgmeditDoc::GetFieldName(int field, std::string& out) const {
    out = fields_[static_cast<std::size_t>(field)].Name;
}

// --- Values ------------------------------------------------------------------

CPgmeditDoc::Span CPgmeditDoc::FieldSpan(int record, int field) const {
    // The record starts at a fixed slot: for example, with firstRecordOffset 100 and recordLength
    // 64, record 2 starts at 228.
    const std::size_t start =
        geometry_.firstRecordOffset + std::size_t(record) * geometry_.recordLength;
    // A start outside the block gives a zero-length span.
    if (start >= block_.size()) return {};
    // The record's line ends at its first CR LF, and never past its slot.
    std::string_view line(block_.data() + start,
                          std::min<std::size_t>(geometry_.recordLength, block_.size() - start));
    if (auto end = line.find("\r\n"); end != std::string_view::npos) line = line.substr(0, end);

    // The value is the piece after Column commas. In the line X,"12",Y with Column 1, the piece
    // runs from index 2 to the comma at 6, which gives offset start + 3 and length 2, the bytes
    // 12.
    const int column = fields_[static_cast<std::size_t>(field)].Column;
    if (column < 1) return {};
    std::size_t piece = 0;
    for (int i = 0; i < column; ++i) {
        piece = line.find(',', piece);
        if (piece == std::string_view::npos) return {};
        ++piece;
    }
    std::size_t pieceEnd = line.find(',', piece);
    if (pieceEnd == std::string_view::npos) pieceEnd = line.size();
    // The text starts after the opening quote and stops before the closing
    // one, so a short (damaged) value never reaches into its neighbours.
    std::size_t length = pieceEnd - piece;
    if (length == 0) return {};
    // The piece's first byte is always skipped as the opening quote without checking it. The last
    // byte is dropped only when it is a quote.
    --length;
    if (length > 0 && line[pieceEnd - 1] == '"') --length;
    return {start + piece + 1, length};
}

// At most Width bytes are read, and the rest is padded with blanks up to Width. For non-text types
// the blanks are then shown as 0, or as E in a barcode field: with width 5, the stored bytes 1 2
// become 10200.
void CPgmeditDoc::GetFieldText(int record, int field, std::string& out) const {
    const auto& info = fields_[static_cast<std::size_t>(field)];
    const auto width = static_cast<std::size_t>(info.Width);
    const Span span = FieldSpan(record, field);
    out.assign(block_, span.offset, std::min(span.length, width));
    out.resize(width, ' ');
    if (!pgmedit::isTextType(info.Type))
        out = pgmedit::shownText(out, info.Type, IsBarCodeField(field));
}

void CPgmeditDoc::SetFieldText(int record, int field, std::string& text) {
    const auto& info = fields_[static_cast<std::size_t>(field)];
    const Span span = FieldSpan(record, field);
    // A missing value changes nothing and calls no callback.
    if (span.length == 0) return;
    // value now has exactly Width bytes. When the slot in the file is shorter, the value is cut
    // again by the text rules, so no double-byte character is split: width 6 into a 4-byte slot
    // turns ABCDEF into ABCD.
    std::string value = pgmedit::storedValue(text, info.Type, info.Width);
    const std::size_t room = std::min(span.length, value.size());
    if (room < value.size()) value = pgmedit::storedValue(value, 2, static_cast<int>(room));
    block_.replace(span.offset, room, value, 0, room);
    // The flag is set and the callback is called even when the new bytes equal the old ones.
    modified_ = true;
    if (onChange_) onChange_(record, field);
}

// Returns the raw bytes, without padding and without the shown form. EditHistory records these
// bytes as before and after.
void CPgmeditDoc::GetStoredText(int record, int field, std::string& out) const {
    const auto width = static_cast<std::size_t>(GetFieldWidth(field));
    const Span span = FieldSpan(record, field);
    out.assign(block_, span.offset, std::min(span.length, width));
}

void CPgmeditDoc::PutStoredText(int record, int field, std::string_view bytes) {
    const auto width = static_cast<std::size_t>(GetFieldWidth(field));
    const Span span = FieldSpan(record, field);
    // If bytes is shorter than the slot, the stored bytes after it stay as they were. If room is
    // zero, nothing happens and no callback is made.
    const std::size_t room = std::min({span.length, width, bytes.size()});
    if (room == 0) return;
    block_.replace(span.offset, room, bytes.substr(0, room));
    modified_ = true;
    if (onChange_) onChange_(record, field);
}

// For masked types only: bits that the field's mask sets come from the typed text, and the other
// bits come from the value shown now.
void CPgmeditDoc::MergeMaskedDigits(int record, int field, std::string& text) const {
    const auto& info = fields_[static_cast<std::size_t>(field)];
    if (!pgmedit::isMaskedType(info.Type)) return;
    std::string stored;
    GetFieldText(record, field, stored);
    text = pgmedit::mergeMaskedDigits(stored, text, info.Mask, info.Type);
}

void CPgmeditDoc::FitDecimalToWidth(std::string& text, int field) const {
    pgmedit::fitDecimalToWidth(text, GetFieldWidth(field));
}

void CPgmeditDoc::FitTextToWidth(std::string& text, int field) const {
    pgmedit::fitTextToWidth(text, GetFieldWidth(field));
}
