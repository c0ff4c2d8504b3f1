#pragma once

// Undo and redo of value changes. Every change goes through here as the
// bytes of the value before and after, so the memory grows with the values
// changed, never with the file. One user action is one step: changes made
// between beginGroup() and endGroup() (a paste or a fill over many cells)
// undo and redo together. When every step since the last save is undone,
// the document is unmodified again.

#include <string>
#include <vector>

class CPgmeditDoc;

namespace pgmedit {

class EditHistory {
public:
    explicit EditHistory(CPgmeditDoc& doc);

    // Stores `text` through the document (SetFieldText) and records the
    // change when the stored bytes differ.
    void setFieldText(int record, int field, std::string text);

    // Nestable; the outermost pair makes one step.
    void beginGroup();
    void endGroup();

    [[nodiscard]] bool canUndo() const { return pos_ > 0; }
    [[nodiscard]] bool canRedo() const { return pos_ < steps_.size(); }
    // Restores the values of the last step (first change's cell in
    // `record`/`field`); false when there is nothing to undo.
    bool undo(int& record, int& field);
    bool redo(int& record, int& field);

    // The document was just saved (or loaded): this is its clean state.
    void markSaved();

    // Bytes held for undo and redo.
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    struct Change {
        int record;
        int field;
        std::string before;
        std::string after;
    };
    using Step = std::vector<Change>;

    void updateModified();

    CPgmeditDoc& doc_;
    std::vector<Step> steps_;
    std::size_t pos_ = 0;  // steps applied
    // Steps applied at the clean state; npos once that state cannot come back.
    std::size_t saved_ = 0;
    bool cleanModified_ = false;
    int depth_ = 0;
    Step open_;
};

}  // namespace pgmedit
