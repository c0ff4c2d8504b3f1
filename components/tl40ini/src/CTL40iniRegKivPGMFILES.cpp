/*
 * Lists the model's PGMFILES entries in key order, keeping the first key for each number, with
 * titles cut on character boundaries to kTitleSize.
 */
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "CharBoundary.h"
#include "Definition.h"

int CTL40iniRegKivPGMFILES::GetValueCount() const {
    return static_cast<int>(tl40ini::definitionFor(iniPath_)->programFiles().size());
}

int CTL40iniRegKivPGMFILES::GetValueFromIndex(int index, int* fileNo, char* title) const {
    const auto definition = tl40ini::definitionFor(iniPath_);
    const auto& files = definition->programFiles();
    // Null outputs are skipped, so a caller can ask for just the number or just the title.
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return 0;
    const auto& [number, text] = files[static_cast<std::size_t>(index)];
    if (fileNo != nullptr) *fileNo = number;
    if (title != nullptr) tl40ini::copyCut(text, title, kTitleSize);
    return 1;
}

int CTL40iniRegKivPGMFILES::GetValueFromFileNo(int fileNo, char* title) const {
    const auto definition = tl40ini::definitionFor(iniPath_);
    // A linear search over the key-ordered list: the first entry with the number answers, and a
    // miss clears the title.
    for (const auto& [number, text] : definition->programFiles()) {
        if (number != fileNo) continue;
        if (title != nullptr) tl40ini::copyCut(text, title, kTitleSize);
        return 1;
    }
    if (title != nullptr) title[0] = '\0';
    return 0;
}
