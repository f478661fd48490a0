// Screen templates by resource path ("Prefabs/UIScreens/<name>"): builders registered by the
// scene assembly (or a test) that SpawnUIScreen instantiates.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

class ScreenTemplates {
public:
    ScreenTemplates() = delete;

    static constexpr const char* kPathPrefix = "Prefabs/UIScreens/";

    /// Builds the screen as a new object under `parent` and returns it.
    using Builder = std::function<engine::SceneObject*(engine::Scene&, engine::SceneObject* parent)>;

    static void Register(std::string path, Builder build);
    static void Unregister(std::string_view path);
    static bool Has(std::string_view path);
    /// Null when no template is registered for `path` (nothing is logged here).
    static engine::SceneObject* Build(std::string_view path, engine::Scene& scene, engine::SceneObject* parent);
};
