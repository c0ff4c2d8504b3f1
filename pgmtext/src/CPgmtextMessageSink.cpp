/*
 * Holds the process-wide sink for warnings, with a fallback that drops them when none is
 * installed, and loads message texts by key.
 */
#include "pgmtext/CPgmtextMessageSink.h"

#include "regcore/LoadXmlResString.h"

#include <atomic>

namespace {

class SilentSink final : public CPgmtextMessageSink {
public:
    void Warning(const std::string&, const std::string&) override {}
};

SilentSink g_silent;
std::atomic<CPgmtextMessageSink*> g_sink{nullptr};

}  // namespace

CPgmtextMessageSink& CPgmtextMessageSink::Current() {
    CPgmtextMessageSink* sink = g_sink.load();
    return sink != nullptr ? *sink : g_silent;
}

void CPgmtextMessageSink::Install(CPgmtextMessageSink* sink) {
    g_sink.store(sink);
}

// Looks the key up in the pgmtext resources first and falls back to uibase when that gives empty
// text. A null key gives empty text.
std::string CPgmtextMessageSink::LoadText(const char* key) {
    if (key == nullptr) return {};
    std::string text = LoadXmlResString("pgmtext", key);
    if (text.empty()) text = LoadXmlResString("uibase", key);
    return text;
}
