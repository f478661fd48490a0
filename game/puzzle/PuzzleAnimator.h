// The animator calls of the puzzle's slots and pictures, in one place.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/puzzle/PuzzleWidgets.h"

namespace PuzzleAnimator {

/// The animation state machine on `object`, if any.
engine::Ref<engine::Animator> Find(const engine::SceneObject& object);
void SetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view trigger);
void ResetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view trigger);

}  // namespace PuzzleAnimator
