// The background music track: starts at launch when music is on, follows the music switch,
// and pauses around the level complete screen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/io/ResourceLoader.h"
#include "game/shell/Singleton.h"

/// The music's source: the track, its looping and volume, played on the platform's one music
/// channel (the game plays nothing else there). Play continues a paused track and starts any other from its
/// beginning.
struct MusicSource {
    engine::AudioClipRef clip;
    bool loop = true;
    float volume = 1.0f;

    void Play() const;
    void Stop() const;
    void Pause() const;
    bool isPlaying() const;
    bool isPaused() const;
};

class BGMusic : public Singleton<BGMusic> {
public:
    /// Where the default pack keeps the track.
    static constexpr const char* kDefaultTrack = "Music/bgAudio";

    /// Holds the music track; its clip and looping are set where the scene is built.
    MusicSource bgAudio;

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
