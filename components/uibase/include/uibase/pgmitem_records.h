#pragma once

// Records of the program-item interface (CPgmHandle, CDataListBase).

#include <cstddef>
#include <cstdint>
#include <string>

// Where one program item lives. Zeroed by the caller and filled by
// CEcrIniHandle::GetPGMItemFindData; passed back unchanged to the item
// calls. Ten 32-bit words; the words callers read are 1, 2, 3, 5, 6 and 7.
struct tagPGMITEMFINDDATA {
    int32_t Program;    // word 0: program (= program file) number
    int32_t PerRecord;  // word 1: 1 when the item holds one value per record
    int32_t Record;     // word 2: the item's first record (1-based record of the file)
    int32_t Count;      // word 3: number of records of the item (1 for a single value)
    int32_t Item;       // word 4: item number
    int32_t ValueType;  // word 5: 0 text, 1 number (decimal field), 2 number (hexadecimal
                        //         field), 3 bytes (hexadecimal field, two digits a byte)
    int32_t RecordArg;  // word 6: the record argument for the item's first value (= word 2)
    int32_t Width;      // word 7: the field's width in characters
    int32_t Column;     // word 8: the field's column in the record line (1 = after the number)
    int32_t FieldType;  // word 9: the field's type (FieldType of tl40ini)
};
static_assert(sizeof(tagPGMITEMFINDDATA) == 40, "the find data is ten 32-bit words");
static_assert(offsetof(tagPGMITEMFINDDATA, Width) == 7 * 4);

// Value types of a program item (word 5 of the find data).
enum PgmItemValueType : int32_t {
    kItemText = 0,
    kItemDecimal = 1,
    kItemHex = 2,
    kItemBytes = 3,
};

// One value read by CPgmHandle::GetPGMItems: the text first (a text item's
// field text as stored, padded to its width; a bytes item's bytes), then the
// number of a number item.
struct tagPGMITEMDATA {
    std::string Text;
    int32_t Value = 0;
    int32_t Record = 0;  // the record of the file the value was read from; 0: not read
};

// The built-in values of one value list of CDataListBase.
struct tagINITDATA {
    const int32_t* Values;
    int Count;
};

// One request of the search window: jump to a record, or search a text.
struct tagSEARCHDATA {
    int Mode = 0;      // 0 jump to `Record`, else text search
    int Record = 0;    // record number of a jump
    std::string Text;  // text of a search
    int Option = 0;    // match options of CPgmHandle::SearchPGMItem
};
