/*
 * Sorts each command-line argument into options or paths in the order given, for the getters to
 * hand back by index.
 */
#include "uibase/CEcrCommandLineInfo.h"

// With argc of 1 or less nothing is parsed.
CEcrCommandLineInfo::CEcrCommandLineInfo(int argc, const char* const* argv) {
    if (argv == nullptr) return;
    for (int i = 1; i < argc; ++i) ParseParam(argv[i]);
}

void CEcrCommandLineInfo::ParseParam(const char* argument) {
    if (argument == nullptr) return;
    // The dash is never kept, so a lone "-" adds an empty option.
    if (argument[0] == '-')
        options_.emplace_back(argument + 1);
    else
        paths_.emplace_back(argument);
}

std::string CEcrCommandLineInfo::GetOptionAt(int index) const {
    if (index < 0 || index >= GetOptionCount()) return {};
    return options_[static_cast<std::size_t>(index)];
}

std::string CEcrCommandLineInfo::GetPathNameAt(int index) const {
    if (index < 0 || index >= GetPathNameCount()) return {};
    return paths_[static_cast<std::size_t>(index)];
}
