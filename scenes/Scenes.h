// The game's two scenes, "Start" (consent) and "Main" (everything else), registered with the engine.
#pragma once

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

struct SceneConfig {
    /// The version the settings screen shows.
    std::string appVersion;
};

/// Builds "Main" into `scene`: the managers, then the canvas with every screen and popup.
void BuildMain(engine::Scene& scene, const SceneConfig& config);

/// Registers "Start" and "Main" with the engine; the program then loads "Start".
void RegisterScenes(engine::Engine& engine, const SceneConfig& config);

}  // namespace scenes
