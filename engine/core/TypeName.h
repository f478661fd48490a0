// Readable class names for logs.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The class name without namespaces or template arguments' namespaces: "GamePlay".
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
