/*
 * Answers barcode-field membership from the cached model definition, as 1 or 0.
 */
#include "tl40ini/CTL40iniRegKivFIELDINF.h"

#include "Definition.h"

int CTL40iniRegKivFIELDINF::IsBarCodeField(int fieldId) const {
    return tl40ini::definitionFor(iniPath_)->isBarCodeField(fieldId) ? 1 : 0;
}
