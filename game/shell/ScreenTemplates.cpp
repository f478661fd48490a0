// The registry of screen templates.
#include "game/shell/ScreenTemplates.h"

#include <map>

namespace {
// Keeps the builders in one map held inside a function, so it is made on first use and a
// registration during another file's static initialisation finds it ready. Registering a path
// again replaces its builder.
std::map<std::string, ScreenTemplates::Builder, std::less<>>& Registry() {
    static std::map<std::string, ScreenTemplates::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void ScreenTemplates::Register(std::string path, Builder build) { Registry()[std::move(path)] = std::move(build); }

void ScreenTemplates::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

bool ScreenTemplates::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

engine::SceneObject* ScreenTemplates::Build(std::string_view path, engine::Scene& scene,
                                            engine::SceneObject* parent) {
    auto it = Registry().find(path);
    // Calling an empty std::function would throw, so an empty builder counts as no template.
    if (it == Registry().end() || !it->second) return nullptr;
    return it->second(scene, parent);
}
