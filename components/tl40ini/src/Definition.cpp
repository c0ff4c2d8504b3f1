/*
 * Maps an INI path to its definition; an empty path gets one static empty definition shared by all
 * callers.
 */
#include "Definition.h"

namespace tl40ini {

std::shared_ptr<const ModelDefinition> definitionFor(const std::string& path) {
    if (path.empty()) {
        static const auto none = std::make_shared<const ModelDefinition>(platform::profile::View());
        return none;
    }
    return ModelDefinition::of(path);
}

}  // namespace tl40ini
