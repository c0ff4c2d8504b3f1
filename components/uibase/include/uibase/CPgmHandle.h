#pragma once

// Reads and writes program items of the program files of one store.
//
// Record arguments are 1-based record numbers of the file; an item answers
// only for its own records (word 2 of the find data up to word 2 + word 3 -
// 1; a single value only for word 2). Values (see pgmitem_records.h):
//  - text (type 0): the field's text as stored, padded to the width;
//  - number (types 1 and 2): a 32-bit number, 4 bytes in native order, kept
//    as decimal or hexadecimal digits in the field;
//  - bytes (type 3): width / 2 bytes, two hexadecimal digits each.
// A write that does not fit the field (a longer text, a number with more
// digits than the width, more bytes than the field holds, a size other than
// 4 for a number) or that would put a comma, a double quote or a line break
// into the file is refused. A write replaces the file atomically and changes
// only the bytes of that value; it is refused while the file is open for
// editing (platform/programfilelock.h) and serialised with other writers.

#include "uibase/CEcrIniHandle.h"
#include "uibase/pgmitem_records.h"
#include "uibase/uibase_export.h"

#include <vector>

class UIBASE_API CPgmHandle : public CEcrIniHandle {
public:
    // Directions of SearchPGMItem.
    static constexpr int kSearchUp = 0;    // towards record 1
    static constexpr int kSearchDown = 1;  // towards the last record
    // Match options of SearchPGMItem (bits; 0: part of the value, any case).
    static constexpr int kMatchCase = 0x1;        // letters must match in case
    static constexpr int kMatchWholeValue = 0x2;  // the whole value (trailing blanks ignored)

    // `parent` is the window that owns messages of the dialogs that use the
    // handle; the handle itself shows nothing. May be null.
    explicit CPgmHandle(void* parent = nullptr) : parent_(parent) {}

    [[nodiscard]] void* GetParent() const { return parent_; }

    // Reads the value of `record` into `buffer`. `size` in: the buffer's
    // size; out: the bytes written (a text gets a terminating zero byte that
    // is not counted). 1 on success; 0 when the item, the record or the file
    // does not give a value, or the buffer is too small (`size` then holds
    // the size needed, the buffer is untouched).
    int GetPGMItem(const tagPGMITEMFINDDATA* find, int record, void* buffer, int* size) const;
    // The same from the default copy.
    int GetDefPGMItem(const tagPGMITEMFINDDATA* find, int record, void* buffer, int* size) const;

    // Writes `size` bytes of `data` as the value of `record`. 1 on success, 0
    // when the write is refused or fails; the file is then unchanged.
    int SetPGMItem(const tagPGMITEMFINDDATA* find, int record, const void* data, int size) const;

    // Reads records `first` .. `first` + `count` - 1 of `itemCount` items of
    // one program file in one pass: the value of item i at record first + k
    // goes to items[i][start + k] (each array grows as needed). A find data
    // that is all zero (an item the definition lacks) is skipped and its
    // array left as it was. 1 on success; 0 when the items lie in different
    // files, a record is outside an item, a value cannot be read, or the
    // arguments are out of range (arrays then unspecified).
    int GetPGMItems(const tagPGMITEMFINDDATA* finds, int itemCount, int first, int count,
                    std::vector<tagPGMITEMDATA>* items, int start) const;

    // Looks for `text` (`size` bytes, or up to its zero byte) in the item's
    // values, starting with `start` and going in `direction` (kSearchUp or
    // kSearchDown) to the item's first or last record, without wrapping.
    // Numbers are compared as their decimal text, bytes as their
    // hexadecimal digits. `option` is a combination of kMatch... bits.
    // Returns the record found, 0 when none matches, -1 when the item, the
    // file or the arguments are unusable. `reserved` is ignored.
    int SearchPGMItem(const tagPGMITEMFINDDATA* find, int start, const char* text, int size,
                      int direction, int option, int reserved) const;

private:
    int ReadItem(const tagPGMITEMFINDDATA* find, int record, void* buffer, int* size,
                 bool defaultCopy) const;

    void* parent_ = nullptr;
};
