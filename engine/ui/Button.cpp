// Button: taps while interactable, and the tint its pressed and disabled states draw with.
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"

namespace engine {

void Button::SetInteractable(bool on) {
    interactable = on;
    // Forgets the press, so a button enabled again does not come back drawn as pressed.
    if (!on) pressed_ = false;
    RequestUIRedraw();
}

bool Button::IsInteractable() const { return enabled && interactable && GroupStateOf(Owner()).interactable; }

Color Button::TintUnder(bool groupsInteractable) const {
    // Disabled wins over pressed: pressed_ can still be true when a group above stops allowing
    // interaction in mid-press.
    if (!(enabled && interactable && groupsInteractable)) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerClick() {
    if (!IsInteractable() || !ActiveInHierarchy()) return;
    onClick.Invoke();
}

void Button::OnPointerPress(bool pressed) {
    // A release goes through even when the button is no longer interactable; only a press depends
    // on that.
    bool p = pressed && IsInteractable();
    if (p != pressed_) {
        pressed_ = p;
        RequestUIRedraw();
    }
}

void Button::OnHide() { pressed_ = false; }

}  // namespace engine
