// The button that opens the episode screen.
#include "game/progression/EpisodeButton.h"

#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

void EpisodeButton::OnEpisodeButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->episodeScreen);
}
