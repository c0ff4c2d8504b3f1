/*
 * Returns 1 when one of the first `positions` options equals `code`, and 0 for a null or empty
 * code or when nothing matches.
 */
#include "uibase/ui/RunParameter.h"

#include "uibase/CEcrCommandLineInfo.h"

int IsRunParameter(const CEcrCommandLineInfo& info, const char* code, int positions) {
    if (code == nullptr || *code == '\0') return 0;
    for (int i = 0; i < positions && i < info.GetOptionCount(); ++i)
        if (info.GetOptionAt(i) == code) return 1;
    return 0;
}
