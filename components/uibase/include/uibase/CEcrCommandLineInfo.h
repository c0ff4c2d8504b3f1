#pragma once

// The arguments of a program's command line, split into options and paths:
// an argument that begins with "-" is an option (the text after the dash,
// possibly empty), every other argument is a path. Both keep their order.

#include "uibase/uibase_export.h"

#include <string>
#include <vector>

class UIBASE_API CEcrCommandLineInfo {
public:
    CEcrCommandLineInfo() = default;
    // Parses argv[1] .. argv[argc - 1] (argv[0] is the program); null
    // entries are skipped.
    CEcrCommandLineInfo(int argc, const char* const* argv);
    virtual ~CEcrCommandLineInfo() = default;

    // Takes one argument.
    void ParseParam(const char* argument);

    // The index-th option or path; an empty text outside the list.
    [[nodiscard]] std::string GetOptionAt(int index) const;
    [[nodiscard]] std::string GetPathNameAt(int index) const;
    [[nodiscard]] int GetOptionCount() const { return static_cast<int>(options_.size()); }
    [[nodiscard]] int GetPathNameCount() const { return static_cast<int>(paths_.size()); }

private:
    std::vector<std::string> options_;
    std::vector<std::string> paths_;
};
