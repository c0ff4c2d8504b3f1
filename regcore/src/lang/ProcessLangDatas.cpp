#include "lang/ProcessLangDatas.h"

#include <memory>
#include <mutex>
#include <new>

namespace regcore::lang {

namespace {

struct State {
    std::shared_mutex mutex;
    std::unique_ptr<CResourceLangDatas> datas;
};

// Never destroyed: the library's load and unload hooks below may run before
// or after other static objects, so the state itself must outlive them all.
State& state() {
    static State* const instance = new State;
    return *instance;
}

// Loads the language file when the library is loaded into a process and
// releases it when the library is unloaded (the application object's
// initialisation and exit).
class LibraryLangDatas {
public:
    LibraryLangDatas() {
        State& s = state();
        std::unique_lock lock(s.mutex);
        s.datas.reset(new (std::nothrow) CResourceLangDatas);
        if (s.datas) (void)s.datas->LoadDocumentDatas();
    }
    ~LibraryLangDatas() {
        State& s = state();
        std::unique_lock lock(s.mutex);
        if (s.datas) (void)s.datas->ReleaseDocumentDatas();
        s.datas.reset();
    }
    LibraryLangDatas(const LibraryLangDatas&) = delete;
    LibraryLangDatas& operator=(const LibraryLangDatas&) = delete;
};

const LibraryLangDatas g_libraryLangDatas;

}  // namespace

SharedLangDatas::SharedLangDatas() : lock_(state().mutex), datas_(state().datas.get()) {}

}  // namespace regcore::lang

int ReloadLangDatas() {
    auto& s = regcore::lang::state();
    std::unique_lock lock(s.mutex);
    if (!s.datas) return 0;
    (void)s.datas->ReleaseDocumentDatas();
    return s.datas->LoadDocumentDatas();
}
