// The three switches: load, flip, store, announce.
#include "game/profile/ProfileManager.h"

#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"

namespace {

/// The stored value is the inverse of the switch: 0 or nothing is on, anything else off.
bool ReadSwitch(const char* key) { return engine::Store().GetInt(key, 0) == 0; }

void Toggle(bool& flag, const char* key, engine::Event<bool>& changed) {
    bool old = flag;
    flag = !old;
    // The old value, as an integer, is exactly the inverse of the new state.
    engine::Store().SetInt(key, old ? 1 : 0);
    if (changed.HasHandlers()) changed.Raise(flag);
}

}  // namespace

void ProfileManager::OnShow() { initProfileStatus(); }

void ProfileManager::initProfileStatus() {
    isSoundEnabled = ReadSwitch(kSoundKey);
    isMusicEnabled = ReadSwitch(kMusicKey);
    isNotificationEnabled = ReadSwitch(kNotificationKey);
    // Switches that are on are not announced at load.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
    if (!isNotificationEnabled) OnNotificationStatusChangedEvent.Raise(false);
}

void ProfileManager::ToggleSoundStatus() { Toggle(isSoundEnabled, kSoundKey, OnSoundStatusChangedEvent); }
void ProfileManager::ToggleMusicStatus() { Toggle(isMusicEnabled, kMusicKey, OnMusicStatusChangedEvent); }
void ProfileManager::ToggleNotificationStatus() {
    Toggle(isNotificationEnabled, kNotificationKey, OnNotificationStatusChangedEvent);
}
