// Copying a model's default program files into a store's maintenance folder.

#include "pgmtext/CPgmtextRegKivPgmFile.h"

#include "regcore/aecrbs_paths.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "platform/files.h"
#include "platform/programfilewrite.h"

#include <filesystem>
#include <vector>

int CPgmtextRegKivPgmFile::CopyPgmFileDefaultToMainte(int fileNo, int overwrite) const {
    if (storeNo_ < 1) return 0;
    auto list = NewCTL40iniRegKivPGMFILES(model_.ModelName, storeNo_);
    if (list == nullptr) return 0;
    std::vector<int> files;
    if (fileNo == -1) {
        const int count = list->GetValueCount();
        for (int i = 0; i < count; ++i) {
            int n = 0;
            if (list->GetValueFromIndex(i, &n, nullptr) == 1) files.push_back(n);
        }
    } else {
        files.push_back(fileNo);
    }

    int result = 1;
    for (const int n : files) {
        char from[kPathSize] = {};
        char to[kPathSize] = {};
        if (CreateDefaultFullPath(n, from) != 1) continue;  // nothing shipped: nothing to copy
        if (CreateMainteFullPath(n, to) == 1 && overwrite == 0) continue;
        const std::filesystem::path target(to);
        if (AecrbsMakeDirectoryEx(target.parent_path().c_str()) != 1) {
            result = 0;
            continue;
        }
        // A maintenance copy open for editing is not replaced behind the
        // editor's back.
        platform::ProgramFileWrite guard(target);
        if (!guard.acquired() ||
            !platform::files::copyFile(from, target, false, platform::files::Durability::Synced))
            result = 0;
    }
    return result;
}
