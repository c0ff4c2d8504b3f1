/*
 * Splits a line into string fields through the base class's SplitLine and keeps a bounded copy of
 * the line.
 */
#include "regcore/CSplitStringData.h"

CSplitStringData::CSplitStringData(const char* line, const char* delimiter)
    : CSplitDataCmn(delimiter), fields_(SplitLine(line, delimiter_)) {
    CopyLine(line, line_);
}

const std::string& CSplitStringData::GetValue(int index) const {
    static const std::string empty;
    // An out-of-range index gets one shared empty string.
    if (index < 0 || static_cast<std::size_t>(index) >= fields_.size()) return empty;
    return fields_[static_cast<std::size_t>(index)];
}
