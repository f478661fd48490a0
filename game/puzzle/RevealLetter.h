// The reveal-letter hint's confirmation popup.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

class RevealLetter : public engine::ComponentOf<RevealLetter> {
public:
    /// Shows the price; may be unset.
    engine::Ref<engine::Text> price;

    void OnCloseButtonPressed();
    void OnYesButtonPressed();

protected:
    void OnShow() override;
};
