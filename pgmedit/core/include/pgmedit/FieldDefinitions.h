#pragma once

// Where the document gets the field definitions of its program file from.
// The editor asks the model INI through the program-definition component
// (ModelFieldDefinitions); tests hand in definitions of their own.

#include "tl40ini/FIELD_INFO.h"

namespace pgmedit {

class FieldDefinitions {
public:
    virtual ~FieldDefinitions() = default;

    // Number of fields of the file; below 1 means none.
    [[nodiscard]] virtual int fieldCount() = 0;
    // Fills at most `size` definitions in record order; how many were filled.
    virtual int readFields(FIELD_INFO* fields, int size) = 0;
    // Lets the definition adjust the bit fields' definitions in place.
    virtual void adjustBitFields(FIELD_INFO* fields, int count) = 0;
    [[nodiscard]] virtual bool isBarCodeField(int fieldId) = 0;
};

}  // namespace pgmedit
