/*
 * Holds the process-wide provider of dialogs and messages, and looks up message texts. Until
 * Install is given a provider, or after Install(nullptr), Current returns a built-in one that
 * declines every dialog and shows nothing. LoadText tries the pgmcsv resources, then uibase, and
 * yields an empty string when neither has the key.
 */
#include "pgmcsv/CPgmcsvUi.h"

#include "regcore/LoadXmlResString.h"

#include <atomic>

namespace {

class NoUi final : public CPgmcsvUi {
public:
    int SelectProgramFile(int, int, int, int*) override { return 0; }
    int SaveFileName(const std::string&, const std::string&, std::string*) override { return 0; }
    int OpenFileName(const std::string&, std::string*) override { return 0; }
    void Message(const std::string&, const std::string&) override {}
};

NoUi g_none;
std::atomic<CPgmcsvUi*> g_ui{nullptr};

}  // namespace

CPgmcsvUi& CPgmcsvUi::Current() {
    CPgmcsvUi* ui = g_ui.load();
    return ui != nullptr ? *ui : g_none;
}

void CPgmcsvUi::Install(CPgmcsvUi* ui) {
    // The pointer is stored, not owned, so the installed object must outlive its use.
    g_ui.store(ui);
}

std::string CPgmcsvUi::LoadText(const char* key) {
    if (key == nullptr) return {};
    std::string text = LoadXmlResString("pgmcsv", key);
    if (text.empty()) text = LoadXmlResString("uibase", key);
    return text;
}
