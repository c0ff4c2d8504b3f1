/*
 * Strips every space or double quote in place, from C strings (returning the new length, 0 for
 * null) or from std::string.
 */
#include "uibase/ui/TextFunctions.h"

#include <algorithm>
#include <cstring>

namespace {

int removeAll(char* text, char c) {
    if (text == nullptr) return 0;
    // std::remove packs the kept characters forward; writing the terminator at the new end cuts
    // off the stale tail, so "F F" becomes "FF" with length 2.
    char* end = std::remove(text, text + std::strlen(text), c);
    *end = '\0';
    return static_cast<int>(end - text);
}

}  // namespace

int DeleteSpace(char* text) {
    return removeAll(text, ' ');
}

void DeleteSpace(std::string& text) {
    std::erase(text, ' ');
}

int DeleteDoubleQuotation(char* text) {
    return removeAll(text, '"');
}

void DeleteDoubleQuotation(std::string& text) {
    std::erase(text, '"');
}
