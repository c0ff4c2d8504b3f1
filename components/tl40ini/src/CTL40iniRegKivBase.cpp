#include "tl40ini/CTL40iniRegKivBase.h"

#include "platform/paths.h"
#include "regcore/CTL40iniReg.h"

#include <cstring>
#include <string_view>

namespace {

// A model name is a plain folder name without a dot; anything else is taken
// as the path of a model INI.
bool isModelName(std::string_view text) {
    return platform::paths::isPlainName(text) && text.find('.') == std::string_view::npos;
}

std::string storeIniPath(const CTL40iniReg& reg) {
    char path[CTL40iniReg::kPathSize] = {};
    reg.GetDbIniFilePath(path);
    path[CTL40iniReg::kPathSize - 1] = '\0';
    return path;
}

}  // namespace

CTL40iniRegKivBase::CTL40iniRegKivBase(const char* model, int store, int kind) : kind_(kind) {
    if (model == nullptr || !isModelName(model)) return;
    iniPath_ = storeIniPath(CTL40iniReg(model, store > 0 ? store : 0, kind));
}

CTL40iniRegKivBase::CTL40iniRegKivBase(const char* modelOrPath, int kind) : kind_(kind) {
    if (modelOrPath == nullptr || modelOrPath[0] == '\0') return;
    if (isModelName(modelOrPath)) {
        iniPath_ = storeIniPath(CTL40iniReg(modelOrPath, 0, kind));
        return;
    }
    // A path is taken as it is when it fits the locator's buffers (the same
    // rule as CTL40iniReg's path constructor), without asking the disk: the
    // objects are made per question.
    const std::size_t length = strnlen(modelOrPath, CTL40iniReg::kPathSize);
    if (length < CTL40iniReg::kPathSize - 1) iniPath_.assign(modelOrPath, length);
}
