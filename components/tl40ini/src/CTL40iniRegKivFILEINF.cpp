/*
 * Answers data-file membership from the cached model definition, as 1 or 0.
 */
#include "tl40ini/CTL40iniRegKivFILEINF.h"

#include "Definition.h"

int CTL40iniRegKivFILEINF::IsDataFile(int fileNo) const {
    return tl40ini::definitionFor(iniPath_)->isDataFile(fileNo) ? 1 : 0;
}
