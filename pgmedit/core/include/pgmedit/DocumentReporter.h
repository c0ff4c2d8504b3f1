#pragma once

// How the document tells the user about a failure. The editor's window
// shows a beep and a message box; without a window (tests, tools) nothing is
// shown and the caller sees only the result.

#include <string>

namespace pgmedit {

class DocumentReporter {
public:
    // Open: cannot be read; Locked: another editor holds the file; Save.
    enum class FileStep { Open, Locked, Save };

    virtual ~DocumentReporter() = default;
    // A message of the editor's string table (EditorStrings.h).
    virtual void message(int stringId) = 0;
    // The file itself could not be opened or written.
    virtual void fileError(const std::string& path, FileStep step) = 0;
};

// Shows nothing.
class SilentReporter final : public DocumentReporter {
public:
    void message(int) override {}
    void fileError(const std::string&, FileStep) override {}
};

}  // namespace pgmedit
