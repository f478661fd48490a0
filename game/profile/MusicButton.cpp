// The music switch's button.
#include "game/profile/MusicButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/SwitchButtonView.h"
#include "game/shell/InputManager.h"

// Ties the music switch's button to ProfileManager in both directions. An accepted tap only asks
// for the flip; the picture changes when the resulting event reaches OnMusicStatusChanged. The
// button listens only while shown, so each show also redraws from the current flag.
void MusicButton::OnStart() {
    if (!btnMusic) return;
    btnMusic->onClick.AddBoundListener<MusicButton>(this, [](MusicButton&) {
        if (!InputManager::Instance()->canInput(0.25f, true)) return;
        ProfileManager::Instance()->ToggleMusicStatus();
    });
}

void MusicButton::OnShow() {
    ProfileManager::OnMusicStatusChangedEvent.Subscribe(this, &MusicButton::OnMusicStatusChanged);
    // Flips made while the button was hidden raised no call here, so the state is read afresh.
    initMusicStatus();
}

void MusicButton::OnHide() {
    ProfileManager::OnMusicStatusChangedEvent.Unsubscribe(this, &MusicButton::OnMusicStatusChanged);
}

void MusicButton::initMusicStatus() { OnMusicStatusChanged(ProfileManager::Instance()->isMusicEnabled); }

void MusicButton::OnMusicStatusChanged(bool isMusicEnabled) {
    ShowSwitchState(isMusicEnabled, btnMusicImage.get(), musicOnSprite, musicOffSprite, txtOnText.get(),
                    txtOffText.get());
}
