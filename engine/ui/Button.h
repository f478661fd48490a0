// A tappable widget: runs its click listeners when tapped while interactable, and tints its
// target graphic (pressed, disabled) by multiplying the colour it draws with.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class Button : public UIComponentOf<Button, UIKind::BUTTON>,
               public IPointerClickHandler,
               public IPointerPressHandler {
public:
    bool interactable = true;
    bool enabled = true;
    /// The Image or Text that shows the tint; empty: the Image on the same object.
    Ref<Component> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    ClickEvent onClick;

    void SetInteractable(bool on);
    /// Interactable itself and under no alpha group that is not.
    bool IsInteractable() const;
    /// The same, given whether the alpha groups above allow interaction (the drawing pass knows).
    Color TintUnder(bool groupsInteractable) const;
    bool IsPressed() const { return pressed_; }

    void OnPointerClick() override;
    void OnPointerPress(bool pressed) override;

protected:
    void OnHide() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
