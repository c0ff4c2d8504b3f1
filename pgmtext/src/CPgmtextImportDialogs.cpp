/*
 * Holds the process-wide dialog provider the import asks for a range or a store. Install sets it,
 * Current returns it, and with none installed a fallback answers 0 to every request.
 */
#include "pgmtext/CPgmtextImportDialogs.h"

#include <atomic>

namespace {

class NoDialogs final : public CPgmtextImportDialogs {
public:
    int SelectRange(int, int*) override { return 0; }
    int SelectStore(int, int, int*) override { return 0; }
};

NoDialogs g_none;
std::atomic<CPgmtextImportDialogs*> g_dialogs{nullptr};

}  // namespace

CPgmtextImportDialogs& CPgmtextImportDialogs::Current() {
    CPgmtextImportDialogs* dialogs = g_dialogs.load();
    return dialogs != nullptr ? *dialogs : g_none;
}

// Installing nullptr restores the fallback; the installed object is not owned and must outlive its
// use.
void CPgmtextImportDialogs::Install(CPgmtextImportDialogs* dialogs) {
    g_dialogs.store(dialogs);
}
