#pragma once

// The process-wide CResourceLangDatas that the exported free functions use.

#include "regcore/CResourceLangDatas.h"

#include <shared_mutex>

namespace regcore::lang {

// Read access to the process-wide instance for the life of this object.
// `datas` is null when the library holds none (not loaded, or unloading).
class SharedLangDatas {
public:
    SharedLangDatas();
    [[nodiscard]] const CResourceLangDatas* get() const { return datas_; }

private:
    std::shared_lock<std::shared_mutex> lock_;
    const CResourceLangDatas* datas_;
};

}  // namespace regcore::lang
