// The popup grow-in and close animation.
#include "game/shell/AnimatePopup.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/AudioController.h"
#include "game/shell/UIController.h"

// Grows a popup's panel in when it is shown, and on Hide bulges and shrinks it before Close
// deactivates the object. The running scale animation is kept in sequence_ and the alpha change in
// fade_, so a later show can stop both. Hide is the animated way out, while Close takes effect at
// once.
ENGINE_INVOCABLE(AnimatePopup, Hide);
ENGINE_INVOCABLE(AnimatePopup, Fade);
ENGINE_INVOCABLE(AnimatePopup, Close);

void AnimatePopup::OnShow() {
    // A close that was still running must not hide the popup that is opening now.
    sequence_.Kill();
    fade_.Kill();
    if (canvas) canvas->SetAlpha(1);
    if (!animateEnter || !popup) return;
    engine::RectTransform& panel = *popup;
    panel.SetLocalScale({0, 0, 0});
    engine::Sequence grow = engine::Sequence::Create();
    grow.Append(engine::TweenScale(panel, {bounceAmount.x, bounceAmount.y, 0}, appearTime));
    grow.Append(engine::TweenScale(panel, {1, 1, 0}, recoverTime));
    if (rotate != 0) {
        grow.Insert(0, engine::TweenRotation(panel, {0, 0, rotate}, appearTime));
        // The tilt straightens while the panel settles from its overshoot, starting when the grow
        // step ends.
        grow.Insert(appearTime, engine::TweenRotation(panel, {0, 0, 0}, recoverTime));
    }
    grow.SetEase(engine::Ease::IN_OUT_QUAD);
    sequence_ = grow;
}

void AnimatePopup::OnHide() {
    fade_.Kill();
    // Fade leaves the canvas nearly transparent, so full opacity is restored for the next show.
    if (canvas) canvas->SetAlpha(1);
}

void AnimatePopup::Hide() {
    if (playSound) AudioController::Instance()->PlayButtonClickSound();
    if (!animateOut || !popup) {
        Close();
        return;
    }
    engine::Ref<AnimatePopup> self(this);
    engine::RectTransform& panel = *popup;
    sequence_.Kill();
    engine::Sequence shrink = engine::Sequence::Create();
    // With the defaults the bulge takes 0.07 s, then Fade drops the opacity to 0.16 and the panel
    // shrinks for 0.16 s, so Close comes after about 0.23 s.
    shrink.Append(engine::TweenScale(panel, {1.15f, 1.1f, 0}, outBounce).OnComplete([self] {
        if (self) self->Fade();
    }));
    shrink.Append(engine::TweenScale(panel, {1, 1, 0}, disapear));
    shrink.AppendCallback([self] {
        if (self) self->Close();
    });
    shrink.SetEase(engine::Ease::IN_QUAD);
    sequence_ = shrink;
}

void AnimatePopup::Fade() {
    if (!canvas) return;
    fade_.Kill();
    fade_ = engine::TweenAlpha(*canvas, disapear, 0).SetEase(engine::Ease::LINEAR);
}

void AnimatePopup::Close() {
    Owner().SetActive(false);
    if (popOnClose) UIController::Instance()->Pop(Owner().Name());
}
