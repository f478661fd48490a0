// Routes pointer input to widgets: a tap (press and release over the same receiver, no drag in
// between) goes to the topmost tap receiver under the point; a press that moves further than
// `dragThreshold` canvas units scrolls the scroll view under it instead and taps nothing; the
// wheel scrolls the scroll view under the pointer. While `enabled` is off no widget receives
// anything (a press in progress is dropped).
//
// Receivers are active Images and Texts with raycastTarget, and Buttons, in drawing order with
// drawing layers (only layers with a LayerRaycaster take taps). Alpha groups that do not block
// raycasts let taps through; the tap goes to the first IPointerClickHandler found on the hit
// object or up its ancestors — a disabled button still swallows it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"

namespace engine {

class Scene;
class Component;
class ScrollView;
class UITree;
class UISystem;

class InputDispatcher {
public:
    explicit InputDispatcher(UISystem& ui) : ui_(ui) {}

    /// Off: no widget receives taps, drags or wheel steps.
    bool enabled = true;
    /// Canvas units a press must move before it counts as a drag.
    float dragThreshold = 10;

    void SetEnabled(bool on);
    bool IsEnabled() const { return enabled; }

    /// Handles this frame's platform events (screen pixels).
    void Handle(std::span<const PlatformEvent> events, float dt);

    /// A press and release at `canvasPoint` (main canvas units), delivered at once through the
    /// same path as a finger's.
    void TapAt(Vec2 canvasPoint);
    /// A press at `from`, moved by `delta` (canvas units, y down) over `frames` frames, then
    /// released; one step per frame from the next UI animation step.
    void Drag(Vec2 from, Vec2 delta, int frames = 10);
    /// Steps of scripted drags still to come.
    bool HasScriptedInput() const { return !script_.empty(); }
    /// Runs the next scripted step (the UI system calls this once per frame).
    void StepScripted(float dt);

    /// Main canvas units <-> screen pixels (the first root canvas in tree order).
    static Vec2 CanvasToScreen(const Scene& scene, Vec2 canvasPoint);
    static float MainCanvasScale(const Scene& scene);

    /// Taps delivered to a receiver so far (for tests and logs).
    int64_t TapsDelivered() const { return taps_; }

private:
    void Deliver(const PlatformEvent& e, UITree& tree, float dt);
    void Press(Vec2 p, UITree& tree);
    void Move(Vec2 p, float dt);
    void Release(Vec2 p, UITree& tree);
    void Wheel(Vec2 p, Vec2 delta, UITree& tree);
    void Cancel();

    UISystem& ui_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPos_, lastPos_;
    float scale_ = 1;  ///< canvas scale at the press
    Ref<Component> pressTarget_;
    Ref<Component> scrollTarget_;
    int64_t taps_ = 0;
    bool treeStale_ = false;

    std::vector<PlatformEvent> script_;  // one entry per frame (kind + position)
};

}  // namespace engine
