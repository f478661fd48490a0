// Show, hide and clear helpers for screens (they keep the screen stack current), and the list
// shuffle of the letter pool.
#pragma once

#include <cstddef>
#include <random>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

class UIExtentions {
public:
    UIExtentions() = delete;

    /// Shows the object, raises it above its siblings and pushes its name on the screen stack.
    static void Activate(engine::SceneObject* target);
    static void Activate(const engine::Ref<engine::SceneObject>& target) { Activate(target.get()); }
    /// With an animation state machine: plays its "Close" state and hides it 0.3 s later;
    /// without one: hides it at once. Its name leaves the screen stack when it is hidden.
    static void Deactivate(engine::SceneObject* target);
    static void Deactivate(const engine::Ref<engine::SceneObject>& target) { Deactivate(target.get()); }
    /// Waits 0.3 s of game time, hides the target and pops its name.
    static engine::Routine DisableWindow(engine::Ref<engine::SceneObject> target);
    /// Destroys every direct child (they go at the end of the frame).
    static void ClearAllChild(engine::SceneObject* obj);
    static void ClearAllChild(const engine::Ref<engine::SceneObject>& obj) { ClearAllChild(obj.get()); }

    /// Fisher-Yates from the end, with a fresh generator per call seeded from the engine's
    /// generators (so a run with a fixed seed shuffles the same way again).
    template <class List>
    static void Shuffle(List& list) {
        engine::Rng rng(NextShuffleSeed());
        size_t n = list.size();
        while (n > 1) {
            size_t k = engine::RandomBelow(rng, n);
            using std::swap;
            swap(list[k], list[n - 1]);
            --n;
        }
    }

    /// Seconds a screen with an animation state machine stays visible after Deactivate.
    static constexpr float kCloseDelay = 0.3f;

private:
    static uint64_t NextShuffleSeed();
};
