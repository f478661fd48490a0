// The rate prompt's buttons.
#include "game/sessions/RatePopup.h"

#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// Both buttons ask the touch lock first, and a granted ask shuts it for 0.25 seconds, so a quick
// second tap does nothing.
void RatePopup::OnRateButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIController::Instance()->RateGame();
}

void RatePopup::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}
