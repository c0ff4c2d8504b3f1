// The process-wide cache of derived definitions: one per INI path, replaced
// as soon as the INI engine hands out a new parse of the file.

#include "ModelDefinition.h"

#include <mutex>
#include <unordered_map>

namespace tl40ini {

namespace {

constexpr std::size_t kMaxModels = 16;

std::mutex& cacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, std::shared_ptr<const ModelDefinition>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ModelDefinition>> models;
    return models;
}

}  // namespace

std::shared_ptr<const ModelDefinition> ModelDefinition::of(const std::string& path) {
    platform::profile::View view = platform::profile::view(path);
    {
        std::lock_guard lock(cacheMutex());
        auto it = cache().find(path);
        if (it != cache().end() && it->second->identity() == view.identity()) return it->second;
    }
    // Built outside the lock: another thread may build the same one, the
    // last to finish is kept and both answers are the same.
    auto built = std::make_shared<const ModelDefinition>(std::move(view));
    std::lock_guard lock(cacheMutex());
    if (cache().size() >= kMaxModels && cache().find(path) == cache().end()) cache().clear();
    cache()[path] = built;
    return built;
}

}  // namespace tl40ini
