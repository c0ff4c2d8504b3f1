/*
 * Answers the FieldDefinitions queries from the model's settings. Each call builds a fresh
 * CTL40iniFILExxxx or CTL40iniFIELDINF for the model name and store and asks it about file number
 * fileNo_, so no reader is kept between calls.
 */
#include "pgmedit/ModelFieldDefinitions.h"

#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include <utility>

namespace pgmedit {

ModelFieldDefinitions::ModelFieldDefinitions(std::string modelName, int storeNo, int fileNo)
    : model_(std::move(modelName)), store_(storeNo), fileNo_(fileNo) {}

int ModelFieldDefinitions::fieldCount() {
    return CTL40iniFILExxxx(model_.c_str(), store_, 0).GetPGMFieldCnt(fileNo_);
}

int ModelFieldDefinitions::readFields(FIELD_INFO* fields, int size) {
    return CTL40iniFILExxxx(model_.c_str(), store_, 0).GetPGMFileField(fileNo_, fields, size, 1);
}

void ModelFieldDefinitions::adjustBitFields(FIELD_INFO* fields, int count) {
    CTL40iniFILExxxx(model_.c_str(), store_, 0).ChgBitInfoAttribute(fileNo_, fields, count);
}

bool ModelFieldDefinitions::isBarCodeField(int fieldId) {
    // Only a result of exactly 1 counts as a barcode field.
    return CTL40iniFIELDINF(model_.c_str(), store_, 0).IsBarCodeField(fieldId) == 1;
}

}  // namespace pgmedit
