// The grow-in on show and the bulge-and-shrink on close of a popup, with its fade.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Tween.h"

namespace engine {
class AlphaGroup;
class RectTransform;
}  // namespace engine

class AnimatePopup : public engine::ComponentOf<AnimatePopup> {
public:
    /// Opacity of the whole popup.
    engine::Ref<engine::AlphaGroup> canvas;
    /// Hide plays the click sound.
    bool playSound = true;
    /// The panel that is scaled and rotated.
    engine::Ref<engine::RectTransform> popup;
    float appearTime = 0.3f;
    float recoverTime = 0.15f;
    /// Tilt in degrees during the grow step; 0: none.
    float rotate = 0;
    bool animateEnter = true;
    bool animateOut = true;
    float outBounce = 0.07f;
    /// Seconds of the shrink-back step of Hide, and the opacity Fade sets.
    float disapear = 0.16f;
    engine::Vec2 bounceAmount{1.2f, 1.15f};
    /// Close also takes the popup's name off the screen stack, so a popup that closes itself
    /// through Hide does not stay listed as shown.
    bool popOnClose = true;

    void Hide();
    void Fade();
    void Close();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Tween sequence_;
    engine::Tween fade_;
};
