// The bench's puzzle screen as a UI scene: the same pixels as bench/sdl's element list, built the
// way the game builds its screens (canvas, layout groups, buttons with letter labels).
#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace bench {

struct PuzzleSceneParts {
    engine::SceneObject* canvas = nullptr;
    engine::Text* level = nullptr;  ///< the header's level label (changed by "busy" runs)
    engine::Text* coins = nullptr;
};

/// Header with level and coins, four pictures (the first four of content/Pictures, else coloured
/// squares), eight answer slots (three filled), twelve letter tiles, a hint line — on a 900 x 1600
/// reference canvas, so at 1080 x 1920 every element lands on bench/sdl's rectangle.
PuzzleSceneParts BuildPuzzleScene(engine::Scene& scene, const std::string& contentDir);

}  // namespace bench
