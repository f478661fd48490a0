// The game's animation clips.
#include "scenes/Animations.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "scenes/Theme.h"

namespace scenes::anim {

using engine::AnimationClip;
using engine::Animator;
using engine::Ease;
using engine::Vec2;
using engine::Vec3;

namespace {

// Builds animators in code, one function per kind of object, and returns them already attached. An
// empty path in a clip means the object itself. Most kinds rest in "Idle" until a transition or a
// direct Play starts another state; the spinner runs from the start. This helper supplies the
// empty resting state, and kinds whose resting state needs a clip of its own set up the animator
// themselves.
Animator* Make(engine::SceneObject& o) {
    auto* a = o.AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle");
    return a;
}

}  // namespace

Animator* AddPress(engine::SceneObject& button) {
    Animator* a = Make(button);
    // The last argument names the state that follows, so the button returns to "Idle" after 0.2 s
    // and can be pressed again.
    a->AddState(
        "Press",
        AnimationClip{}.Scale("", {{0, {1, 1, 1}}, {0.07f, {0.9f, 0.9f, 1}}, {0.2f, {1, 1, 1}}}, Ease::OUT_QUAD),
        "Idle");
    a->AddAnyStateTransition("Press", "Press");
    return a;
}

Animator* AddSlot(engine::SceneObject& slot) {
    Animator* a = Make(slot);
    a->AddState("bounce",
                AnimationClip{}.Scale("", {{0, {0.6f, 0.6f, 1}}, {0.12f, {1.15f, 1.15f, 1}}, {0.24f, {1, 1, 1}}},
                                      Ease::OUT_QUAD));
    const engine::Color w = engine::Color::White();
    // The shake ends at 0.42 s and the tint at 0.5 s; both finish on their starting values,
    // leaving the slot upright and untinted.
    a->AddState("error", AnimationClip{}
                             .Rotation("", {{0, 0}, {0.08f, -9}, {0.16f, 9}, {0.24f, -7}, {0.32f, 6}, {0.42f, 0}},
                                       Ease::IN_OUT_SINE)
                             .Tint("", {{0, w}, {0.08f, theme::kSlotWrong}, {0.34f, theme::kSlotWrong}, {0.5f, w}}));
    a->AddAnyStateTransition("bounce", "bounce");
    a->AddAnyStateTransition("error", "error");
    return a;
}

// ZoomOut starts from the scale and shift where ZoomIn ends, so the picture does not jump between
// them; change the two clips together.
Animator* AddZoom(engine::SceneObject& picture, Vec2 zoomShift) {
    Animator* a = Make(picture);
    const Vec3 big{kZoomScale, kZoomScale, 1};
    a->AddState("ZoomIn", AnimationClip{}
                              .Scale("", {{0, {1, 1, 1}}, {0.25f, big}}, Ease::OUT_BACK)
                              .Position("", {{0, {0, 0}}, {0.25f, zoomShift}}, Ease::OUT_QUAD));
    a->AddState("ZoomOut", AnimationClip{}
                               .Scale("", {{0, big}, {0.2f, {1, 1, 1}}}, Ease::IN_OUT_QUAD)
                               .Position("", {{0, zoomShift}, {0.2f, {0, 0}}}, Ease::IN_OUT_QUAD));
    a->AddAnyStateTransition("ZoomIn", "ZoomIn");
    a->AddAnyStateTransition("ZoomOut", "ZoomOut");
    return a;
}

Animator* AddEnter(engine::SceneObject& header) {
    auto* a = header.AddComponent<Animator>();
    a->defaultState = "Idle";
    // Zero scale keeps the header invisible until "Enter" is triggered. That state names no
    // successor, since going back to "Idle" would make the header vanish again.
    a->AddState("Idle", AnimationClip{}.Scale("", {{0, {0, 0, 1}}}));
    a->AddState("Enter",
                AnimationClip{}
                    .Scale("", {{0, {0.2f, 0.2f, 1}}, {0.25f, {1.12f, 1.12f, 1}}, {0.4f, {1, 1, 1}}}, Ease::OUT_QUAD)
                    .Rotation("", {{0, -8}, {0.25f, 3}, {0.4f, 0}}, Ease::OUT_QUAD));
    a->AddAnyStateTransition("Enter", "Enter");
    return a;
}

// "Close" needs no transition because UIExtentions::Deactivate plays it by name. The screen is
// hidden kCloseDelay (0.3 s) later, so a kCloseTime above that would be cut short.
Animator* AddClose(engine::SceneObject& screen, const std::string& panelPath) {
    auto* a = screen.AddComponent<Animator>();
    a->defaultState = "Idle";
    a->AddState("Idle", AnimationClip{}.Alpha("", {{0, 1}}));
    AnimationClip close;
    close.Alpha("", {{0, 1}, {kCloseTime, 0}}, Ease::IN_QUAD);
    // Without a panel path the screen only fades.
    if (!panelPath.empty()) close.Scale(panelPath, {{0, {1, 1, 1}}, {kCloseTime, {0.85f, 0.85f, 1}}}, Ease::IN_QUAD);
    a->AddState("Close", std::move(close));
    return a;
}

Animator* AddSpin(engine::SceneObject& spinner) {
    auto* a = spinner.AddComponent<Animator>();
    a->defaultState = "Spin";
    // One full turn a second; -360 degrees looks the same as 0, so the loop shows no seam.
    a->AddState("Spin", AnimationClip{}.Rotation("", {{0, 0}, {1.0f, -360}}).Loop());
    return a;
}

}  // namespace scenes::anim
