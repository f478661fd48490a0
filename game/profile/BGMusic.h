// The background music track: starts at launch when music is on, follows the music switch,
// and pauses around the level complete screen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/io/ResourceLoader.h"
#include "game/shell/Singleton.h"

namespace engine {
class AudioSource;
}

class BGMusic : public Singleton<BGMusic> {
public:
    /// Holds the music track; its clip and looping are set where the scene is built.
    engine::Ref<engine::AudioSource> bgAudio;

    /// Plays the track when the stored music switch is on (reads the store, not ProfileManager).
    void InitBgMusic();
    void OnMusicStatusChanged(bool status);
    /// Pauses the track if it is playing.
    void PauseBgMusic();
    /// Plays (or continues) the track if it is not playing and music is on.
    void ResumeBgMusic();

protected:
    void OnShow() override;
    void OnStart() override;
    void OnHide() override;
};
