// The settings button of the other screens.
#include "game/profile/SettingsButton.h"

#include "game/profile/AudioController.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// Plays the click sound and opens UIController's settings screen, but only if canInput accepts the
// tap; a refused tap does neither.
void SettingsButton::OnSettingsButttonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    AudioController::Instance()->PlayButtonClickSound();
    UIExtentions::Activate(UIController::Instance()->settingScreen);
}
