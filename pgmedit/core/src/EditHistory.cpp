/*
 * Records field edits as steps that can be undone and redone, each holding the stored bytes of
 * every changed value before and after the edit. steps_ holds the committed steps and pos_ marks
 * where the next redo starts. Changes gather in open_ while groups are nested and become a single
 * step when the outermost endGroup runs, which drops any redo steps. Undo and redo write the saved
 * bytes back through PutStoredText, then set the document's modified flag by comparing pos_ with
 * the save point saved_.
 */
#include "pgmedit/EditHistory.h"

#include "pgmedit/CPgmeditDoc.h"

namespace pgmedit {

namespace {
// The value of saved_ once the saved state can no longer be reached.
constexpr std::size_t kNever = static_cast<std::size_t>(-1);
}

EditHistory::EditHistory(CPgmeditDoc& doc) : doc_(doc), cleanModified_(doc.IsModified()) {}

void EditHistory::markSaved() {
    saved_ = pos_;
    cleanModified_ = doc_.IsModified();
}

void EditHistory::beginGroup() {
    ++depth_;
}

void EditHistory::endGroup() {
    if (depth_ == 0) return;
    if (--depth_ > 0 || open_.empty()) return;
    steps_.resize(pos_);
    // If the save point was in the redo steps just dropped, no position can match it any more.
    if (saved_ != kNever && saved_ > pos_) saved_ = kNever;
    steps_.push_back(std::move(open_));
    open_.clear();
    pos_ = steps_.size();
}

void EditHistory::setFieldText(int record, int field, std::string text) {
    Change change{record, field, {}, {}};
    doc_.GetStoredText(record, field, change.before);
    doc_.SetFieldText(record, field, text);
    doc_.GetStoredText(record, field, change.after);
    // An edit that leaves the stored bytes unchanged records no step.
    if (change.before == change.after) return;
    beginGroup();
    open_.push_back(std::move(change));
    endGroup();
}

bool EditHistory::undo(int& record, int& field) {
    if (!canUndo()) return false;
    const Step& step = steps_[--pos_];
    // The changes are applied in reverse order, so when one step changes a value twice, the
    // earliest before-bytes are the ones left.
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        doc_.PutStoredText(it->record, it->field, it->before);
    record = step.front().record;
    field = step.front().field;
    updateModified();
    return true;
}

bool EditHistory::redo(int& record, int& field) {
    if (!canRedo()) return false;
    const Step& step = steps_[pos_++];
    for (const Change& c : step) doc_.PutStoredText(c.record, c.field, c.after);
    record = step.front().record;
    field = step.front().field;
    updateModified();
    return true;
}

void EditHistory::updateModified() {
    // At the save point, the flag the document had when it was saved comes back; at every other
    // position, the document counts as modified.
    doc_.SetModifiedFlag(pos_ == saved_ ? cleanModified_ : true);
}

std::size_t EditHistory::memoryBytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(Step);
    for (const Step& s : steps_) {
        bytes += s.capacity() * sizeof(Change);
        for (const Change& c : s) bytes += c.before.capacity() + c.after.capacity();
    }
    return bytes;
}

}  // namespace pgmedit
