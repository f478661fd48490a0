// The sound switch's button.
#include "game/profile/SoundButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/SwitchButtonView.h"
#include "game/shell/InputManager.h"

// Lets the player flip the sound switch and keeps its picture in step with ProfileManager. The tap
// handler is bound once at start, while the event subscription is made and dropped with each show
// and hide. The redraw follows from the event, not from the tap itself.
void SoundButton::OnStart() {
    if (!btnSound) return;
    btnSound->onClick.AddBoundListener<SoundButton>(this, [](SoundButton&) {
        if (!InputManager::Instance()->canInput(0.25f, true)) return;
        ProfileManager::Instance()->ToggleSoundStatus();
    });
}

void SoundButton::OnShow() {
    ProfileManager::OnSoundStatusChangedEvent.Subscribe(this, &SoundButton::OnSoundStatusChanged);
    // Catches up with flips that happened while this button was unsubscribed.
    initSoundStatus();
}

void SoundButton::OnHide() {
    ProfileManager::OnSoundStatusChangedEvent.Unsubscribe(this, &SoundButton::OnSoundStatusChanged);
}

void SoundButton::initSoundStatus() { OnSoundStatusChanged(ProfileManager::Instance()->isSoundEnabled); }

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) {
    ShowSwitchState(isSoundEnabled, btnSoundImage.get(), soundOnSprite, soundOffSprite, txtOnText.get(),
                    txtOffText.get());
}
