#pragma once

// One field of a program file as the model INI describes it. The layout is
// fixed (1308 bytes, fields in this order): callers allocate arrays of it.

#include <cstddef>

constexpr int kFieldNameSize = 260;   // 259 characters + terminator
constexpr int kFieldMaskSize = 1028;  // 1027 digits + terminator

// Value types of a field.
enum FieldType : int {
    kFieldText = 2,
    kFieldDecimal = 3,
    kFieldBit = 4,
    kFieldUpperHex = 5,
    // every other type: masked hexadecimal, lower case
};

struct FIELD_INFO {
    int Column;                 // 1 = first value after the record number
    int FieldId;                // unique within the model
    int Width;                  // characters of the field's text
    int Type;                   // FieldType
    char Name[kFieldNameSize];  // caption, zero-terminated
    int Editable;               // non-zero: the user may change the field
    char Mask[kFieldMaskSize];  // one hexadecimal digit per character; empty: no mask
};

static_assert(sizeof(FIELD_INFO) == 1308, "FIELD_INFO is a fixed 1308-byte record");
static_assert(offsetof(FIELD_INFO, Name) == 16 && offsetof(FIELD_INFO, Mask) == 280);
