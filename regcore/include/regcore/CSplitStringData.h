#pragma once

// A delimited line of text fields, for example one record line of a program
// file: "000001","A,B","12" gives the three fields 000001, A,B and 12.

#include "regcore/CSplitDataCmn.h"

#include <string>
#include <vector>

class REGCORE_API CSplitStringData : public CSplitDataCmn {
public:
    // Splits `line` (see CSplitDataCmn::SplitLine); a null line has no
    // fields. The copy of the line is cut to 2047 characters.
    CSplitStringData(const char* line, const char* delimiter = ",");

    [[nodiscard]] int GetValueCount() const { return static_cast<int>(fields_.size()); }
    // The field at `index`; an empty text for an index outside 0..count-1.
    [[nodiscard]] const std::string& GetValue(int index) const;
    [[nodiscard]] const std::vector<std::string>& GetValues() const { return fields_; }
    // The line as given, without its final line feed (at most 2047 characters).
    [[nodiscard]] const char* GetLine() const { return line_; }

private:
    std::vector<std::string> fields_;
    char line_[kLineBufferSize] = {};
};
