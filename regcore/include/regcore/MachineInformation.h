#pragma once

// One model entry of the system INI ("ECR_LIST" or "KIV_LIST"): a line of
// comma-separated columns in this order. Columns the line does not have keep
// their cleared values (0 or empty).

#include <cstdint>
#include <string>

struct Machine_Information {
    int32_t modelNo = 0;           // column 0: model number
    std::string identName;         // column 1: identifying name (install folder and INI name)
    std::string secondName;        // column 2
    uint8_t attribute = 0;         // column 3: numeric attribute, 8 bits
    std::string attributeText;     // column 4
    std::string rmCode;            // column 5: RM code
    int32_t numericAttribute = 0;  // column 6
    uint8_t idCode = 0;            // column 7: ID code, 8 bits

    friend bool operator==(const Machine_Information&, const Machine_Information&) = default;
};
