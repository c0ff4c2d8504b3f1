#pragma once

// Field definitions of one program file of a store's register model, read
// from the store's model INI. Every question builds a fresh definition
// object, as the component is meant to be used; its answers come from the
// cached INI.

#include "pgmedit/FieldDefinitions.h"

#include <string>

namespace pgmedit {

class ModelFieldDefinitions final : public FieldDefinitions {
public:
    ModelFieldDefinitions(std::string modelName, int storeNo, int fileNo);

    [[nodiscard]] int fieldCount() override;
    int readFields(FIELD_INFO* fields, int size) override;
    void adjustBitFields(FIELD_INFO* fields, int count) override;
    [[nodiscard]] bool isBarCodeField(int fieldId) override;

private:
    std::string model_;
    int store_;
    int fileNo_;
};

}  // namespace pgmedit
