// The animation clips of the game and the state machines that play them: a button's "Press",
// a slot's "bounce" and "error", a picture's "ZoomIn" and "ZoomOut", the level complete
// header's "Enter", a screen's or popup's "Close", and the spinner's turn.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace scenes::anim {

/// Seconds of a screen's "Close" fade (the screen is hidden 0.3 s after it starts).
inline constexpr float kCloseTime = 0.25f;
/// How far a picture of the grid grows when enlarged: far enough that its card's face (288 of
/// its 300 units, with rounded corners) hides the other three cards, corners and shadows too.
inline constexpr float kZoomScale = 2.25f;

/// "Idle" and "Press" (a short squeeze), for ButtonAnimation's trigger.
engine::Animator* AddPress(engine::SceneObject& button);
/// "Idle", "bounce" (a letter lands) and "error" (a shake tinted red); both hold their last,
/// neutral frame so the state names the last feedback shown.
engine::Animator* AddSlot(engine::SceneObject& slot);
/// "Idle", "ZoomIn" (grows to kZoomScale while moving by `zoomShift`, y up) and "ZoomOut".
engine::Animator* AddZoom(engine::SceneObject& picture, engine::Vec2 zoomShift);
/// "Idle" (not yet in) and "Enter" (pops in with an overshoot).
engine::Animator* AddEnter(engine::SceneObject& header);
/// "Idle" (fully shown) and "Close" (fades out; `panelPath` also shrinks a little when given).
engine::Animator* AddClose(engine::SceneObject& screen, const std::string& panelPath);
/// A steady turn, for the loading spinner.
engine::Animator* AddSpin(engine::SceneObject& spinner);

}  // namespace scenes::anim
