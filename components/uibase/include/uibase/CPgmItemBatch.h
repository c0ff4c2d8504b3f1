#pragma once

// Several program-item writes to one program file, applied together: the
// file is read once, every write is checked and applied in memory, and the
// file is replaced atomically once. All or nothing: when any write is
// refused nothing is written. Same rules per value as CPgmHandle::SetPGMItem.

#include "uibase/CPgmHandle.h"
#include "uibase/uibase_export.h"

#include <string>
#include <vector>

class UIBASE_API CPgmItemBatch {
public:
    // The handle gives the folders and must outlive the batch.
    explicit CPgmItemBatch(const CPgmHandle& handle) : handle_(handle) {}

    // Queues a write; 0 when the find data is null or names another program
    // than the writes queued before (the batch then fails on Commit).
    int Add(const tagPGMITEMFINDDATA* find, int record, const void* data, int size);

    // Applies the queued writes. 1 on success (also for an empty batch); 0
    // when any write is refused or the file cannot be read or written, the
    // file then unchanged. The queue is emptied either way.
    int Commit();

    [[nodiscard]] int GetCount() const { return static_cast<int>(writes_.size()); }

private:
    struct Write {
        tagPGMITEMFINDDATA find;
        int record;
        std::string data;
    };

    const CPgmHandle& handle_;
    std::vector<Write> writes_;
    bool broken_ = false;
};
