// The quit confirmation popup.
#include "game/shell/QuitGame.h"

#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// A press the input lock refuses does nothing at all. Closing goes through UIExtentions, which
// also takes the popup's name off the screen stack that the back key reads.
void QuitGame::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void QuitGame::OnNoButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void QuitGame::OnYesButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    // The delayed call is queued on UIController, so hiding this popup next does not cancel it.
    UIController::Instance()->QuitGame();
    UIExtentions::Deactivate(&Owner());
}
