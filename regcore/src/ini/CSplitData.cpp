/*
 * CSplitData keeps a delimited line of numbers both as text in text_ and as uint32_t values in
 * values_. One constructor parses a line through the base class's SplitLine; the other formats the
 * given values into text. ArraySort and MergeSplitData later reorder values_ but leave text_
 * unchanged.
 */
#include "regcore/CSplitData.h"

#include "ini/TextNumber.h"

#include <algorithm>
#include <cstring>
#include <string>

CSplitData::CSplitData(const char* line, const char* delimiter) : CSplitDataCmn(delimiter) {
    CopyLine(line, text_);
    // Each field goes through atoiLike and is then converted, so "-1" becomes 4294967295 and
    // non-numeric fields become 0.
    for (const std::string& field : SplitLine(line, delimiter_))
        values_.push_back(static_cast<uint32_t>(regcore::atoiLike(field.c_str())));
}

CSplitData::CSplitData(const std::vector<uint32_t>& values, const char* delimiter)
    : CSplitDataCmn(delimiter), values_(values) {
    std::string text;
    // Values stop being added once the text nearly fills the buffer; the last value added may run
    // past the end and is cut below.
    for (std::size_t i = 0; i < values_.size() && text.size() < kLineBufferSize - 1; ++i) {
        if (i > 0) text.push_back(delimiter_);
        text += std::to_string(static_cast<int>(values_[i]));
    }
    // Cut the text at the buffer's end, never past it.
    const std::size_t used = std::min(text.size(), kLineBufferSize - 1);
    std::memcpy(text_, text.data(), used);
    text_[used] = '\0';
}

uint32_t CSplitData::GetValue(int index) const {
    // An out-of-range index returns 0, which looks the same as a stored 0.
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return 0;
    return values_[static_cast<std::size_t>(index)];
}

void CSplitData::GetValue(char* out) const {
    GetValue(out, kLineBufferSize);
}

void CSplitData::GetValue(char* out, std::size_t size) const {
    if (out == nullptr || size == 0) return;
    const std::size_t n = std::min(std::strlen(text_), size - 1);
    std::memcpy(out, text_, n);
    out[n] = '\0';
}

int CSplitData::SearchValue(int value) const {
    // The int is converted to uint32_t first, so -1 finds 4294967295.
    const auto it = std::find(values_.begin(), values_.end(), static_cast<uint32_t>(value));
    return it == values_.end() ? -1 : static_cast<int>(it - values_.begin());
}

void CSplitData::ArraySort() {
    std::sort(values_.begin(), values_.end());
}

void CSplitData::MergeSplitData(const std::vector<uint32_t>& other) {
    // The result is sorted and free of duplicates, including any duplicates values_ already held.
    // For example, {3,1,3} merged with {2} gives {1,2,3}.
    if (values_.empty() && other.empty()) return;
    values_.insert(values_.end(), other.begin(), other.end());
    std::sort(values_.begin(), values_.end());
    values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
}
