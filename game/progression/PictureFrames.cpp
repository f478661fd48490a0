// Showing a level's pictures in picture frames.
#include "game/progression/PictureFrames.h"

#include <string>
#include <type_traits>

#include "engine/scene/SceneObject.h"
#include "game/puzzle/LevelInfo.h"

namespace {
// Pictures are kept as sprite paths; a sprite handle would give its path.
const std::string& SpritePath(const std::string& picture) { return picture; }
// A std::string picks the plain overload above, as an exact non-template match wins; other picture
// types land here, so the loop below compiles for either.
template <class Handle>
std::string SpritePath(const Handle& picture) {
    return picture ? picture->path : std::string();
}
}  // namespace

void ShowLevelPictures(const std::vector<engine::Ref<engine::Image>>& frames, const Level* level) {
    if (!level) return;
    for (size_t i = 0; i < 4; ++i) {
        // With three pictures and four frames, frames 0 to 2 change and frame 3 keeps its sprite.
        if (i >= level->allPictures.size() || i >= frames.size()) break;
        if (engine::Image* frame = frames[i].get()) frame->SetSprite(SpritePath(level->allPictures[i]));
    }
}

void FindPictureFrames(const engine::SceneObject& root, std::vector<engine::Ref<engine::Image>>& frames) {
    // Tiles call this on every refresh, so the search by name must not append the frames a second
    // time.
    if (!frames.empty()) return;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* frame = root.FindDescendant("frame-" + std::to_string(i));
        if (!frame) break;
        // Appended even when the object has no image, so later frames keep their index.
        frames.emplace_back(frame->GetComponent<engine::Image>());
    }
}
