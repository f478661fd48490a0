// The rate prompt's buttons.
#pragma once

#include "engine/scene/Component.h"

class RatePopup : public engine::ComponentOf<RatePopup> {
public:
    /// "btnRate": UIController::RateGame.
    void OnRateButtonPressed();
    /// "btnClose": hides the prompt without rating (it comes again at the next trigger).
    void OnCloseButtonPressed();
};
