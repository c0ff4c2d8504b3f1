#pragma once

// A delimited line of numbers: the values and the line as text.

#include "regcore/CSplitDataCmn.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class REGCORE_API CSplitData : public CSplitDataCmn {
public:
    // Splits `line` (see CSplitDataCmn::SplitLine) and converts every field
    // like atoi. The text keeps the line without its final line feed, cut to
    // 2047 characters. A null line has no values.
    CSplitData(const char* line, const char* delimiter = ",");
    // Copies the values; the text is the values as "%d" joined by the
    // delimiter, cut to 2047 characters.
    CSplitData(const std::vector<uint32_t>& values, const char* delimiter = ",");

    [[nodiscard]] int GetValueCount() const { return static_cast<int>(values_.size()); }
    // The value at `index`; 0 for an index outside 0..count-1.
    [[nodiscard]] uint32_t GetValue(int index) const;
    // Copies the text (with its terminator, at most 2048 bytes) into `out`.
    void GetValue(char* out) const;
    // The same into a buffer of `size` bytes, cut to fit.
    void GetValue(char* out, std::size_t size) const;
    [[nodiscard]] const std::vector<uint32_t>& GetValues() const { return values_; }

    // Index of the first value equal to `value`, or -1.
    [[nodiscard]] int SearchValue(int value) const;
    // Sorts the values ascending (as 32-bit unsigned numbers). The text stays
    // as it was.
    void ArraySort();
    // Adds the other values, sorts ascending and keeps every value once.
    // Nothing happens when both are empty. The text stays as it was.
    void MergeSplitData(const std::vector<uint32_t>& other);

private:
    std::vector<uint32_t> values_;
    char text_[kLineBufferSize] = {};
};
