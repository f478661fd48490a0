// The press animation and click sound of a button.
#include "game/shell/ButtonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/profile/AudioController.h"

void ButtonAnimation::OnCreate() {
    thisButton = GetComponent<engine::Button>();
    if (!GetComponent<engine::Animator>()) doAnimate = false;
}

void ButtonAnimation::OnStart() {
    if (!thisButton) return;
    // Not a lock-checked action: while the lock is closed no click reaches the button at all.
    engine::Ref<ButtonAnimation> self(this);
    thisButton->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void ButtonAnimation::OnClick() {
    if (doAnimate) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Press");
    }
    AudioController::Instance()->PlayButtonClickSound();
}
