// The press animation and click sound of a button.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

class ButtonAnimation : public engine::ComponentOf<ButtonAnimation> {
public:
    /// False when the button has no animation state machine.
    bool doAnimate = true;
    engine::Ref<engine::Button> thisButton;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnClick();
};
