/*
 * Keeps one process-wide hook that tests set to make chosen import steps fail; with no hook set,
 * no step fails.
 */
#include "pgmtext/PgmtextImportFaults.h"

#include <atomic>

namespace {
std::atomic<PgmImportFaultHook> g_hook{nullptr};
}

void PgmtextSetImportFaultHook(PgmImportFaultHook hook) {
    g_hook.store(hook);
}

bool PgmtextImportFault(PgmImportStep step) {
    const PgmImportFaultHook hook = g_hook.load();
    return hook != nullptr && hook(step);
}
