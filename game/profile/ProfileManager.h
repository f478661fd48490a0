// The player's sound, music and notification switches, stored inverted in the settings store.
#pragma once

#include "engine/events/Event.h"
#include "game/shell/Singleton.h"

/// Loads the three switches when its object is shown, flips them on request, stores every flip
/// at once and raises the switch's event. Stored value: 0 or no value means on, anything else
/// off; the game writes 1 for off and 0 for on.
class ProfileManager : public Singleton<ProfileManager> {
public:
    static constexpr const char* kSoundKey = "isSoundEnabled";
    static constexpr const char* kMusicKey = "isMusicEnabled";
    static constexpr const char* kNotificationKey = "isNotificationEnabled";

    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    static inline engine::Event<bool> OnMusicStatusChangedEvent;
    static inline engine::Event<bool> OnNotificationStatusChangedEvent;

    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isNotificationEnabled = true;

    /// Reads the three switches and announces (with false) those that are off.
    void initProfileStatus();
    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleNotificationStatus();

protected:
    void OnShow() override;
};
