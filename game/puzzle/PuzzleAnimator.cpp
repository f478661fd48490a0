// The animator calls of the puzzle's slots and pictures.
#include "game/puzzle/PuzzleAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace PuzzleAnimator {

// Wraps the animator lookup and the trigger calls so that callers can pass Find's result straight
// on: when an object has no animator, setting or resetting a trigger does nothing.
engine::Ref<engine::Animator> Find(const engine::SceneObject& object) {
    return object.GetComponent<engine::Animator>();
}

void SetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void ResetTrigger(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (animator) animator->ResetTrigger(trigger);
}

}  // namespace PuzzleAnimator
