/*
 * The base pack hook throws its refusal C string on every call, whatever its arguments.
 */
#include "pgmcsv/CPgmcsvArchiveBase.h"

int CPgmcsvArchiveBase::PackBinFile(const char*, const char*, int) {
    throw kRefusal;
}
