// Showing a level's pictures in a row of picture frames (home screen, episode entries, level tiles).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

struct Level;
namespace engine {
class SceneObject;
}

/// For i = 0..3: when the level has more than i pictures and there are more than i frames,
/// frame i shows picture i. Other frames keep what they showed; a null level changes nothing.
void ShowLevelPictures(const std::vector<engine::Ref<engine::Image>>& frames, const Level* level);

/// Fills an empty `frames` with the images of `root`'s descendants "frame-0".."frame-3", in
/// order, stopping at the first that is missing; frames already set are kept.
void FindPictureFrames(const engine::SceneObject& root, std::vector<engine::Ref<engine::Image>>& frames);
