// The quit confirmation popup.
#pragma once

#include "engine/scene/Component.h"

// Carries the handlers of the popup's buttons, which hide the object this component sits on.
class QuitGame : public engine::ComponentOf<QuitGame> {
public:
    void OnCloseButtonPressed();
    void OnYesButtonPressed();
    void OnNoButtonPressed();
};
