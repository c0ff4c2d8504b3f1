#pragma once

// The definition a question is answered from.

#include "ModelDefinition.h"

#include <memory>
#include <string>

namespace tl40ini {

// The current definition of the model INI at `path`; for an empty path (no
// model located) an empty definition that answers "none" to everything.
[[nodiscard]] std::shared_ptr<const ModelDefinition> definitionFor(const std::string& path);

}  // namespace tl40ini
