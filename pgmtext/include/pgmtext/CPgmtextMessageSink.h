#pragma once

// Where the library's warnings go. The core only calls this interface; the
// Qt part installs message boxes (pgmtext/ui/PgmtextMessageBoxes.h). The
// default shows nothing, so the core works without a window (tools, tests).

#include "pgmtext/pgmtext_export.h"

#include <string>

class PGMTEXT_API CPgmtextMessageSink {
public:
    virtual ~CPgmtextMessageSink() = default;

    // A warning (exclamation icon, owned by the application's main window and
    // brought to the foreground). Returns when the user has seen it.
    virtual void Warning(const std::string& text, const std::string& caption) = 0;

    // The sink in use; never null.
    [[nodiscard]] static CPgmtextMessageSink& Current();
    // Installs `sink` (not owned; it must outlive its use); null puts the
    // default back.
    static void Install(CPgmtextMessageSink* sink);

    // The text of `key` in the language file: section "pgmtext", then
    // "uibase" when that is empty.
    [[nodiscard]] static std::string LoadText(const char* key);
};
