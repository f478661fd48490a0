// Sound on SDL2_mixer: overlapping one-shot effects on 16 channels and one music track.
// When no audio device opens (no sound card, SDL_AUDIODRIVER=dummy failing), it logs one
// warning and plays nothing, while still keeping the music state the game asks about.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class MixerAudioDevice : public AudioDevice {
public:
    /// NOW opens the sound device at once; LATER leaves it shut until Open(), keeping what the
    /// game asks for meanwhile (the music it started plays from Open).
    enum class Start { NOW, LATER };
    explicit MixerAudioDevice(Start start = Start::NOW);
    ~MixerAudioDevice() override;
    /// Opens the sound device (once; after a LATER start).
    void Open();
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    /// True when sound really plays.
    bool IsOpen() const { return open_; }

    /// Short wave files are decoded at once (a broken one gives null); others when first played,
    /// and so are files still on their way (engine/io/ArrivingContent.h).
    std::shared_ptr<AudioClipData> LoadClip(const std::string& filePath) override;
    int PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    /// Playing and not paused; a track played once stops counting when it ends.
    bool IsMusicPlaying() const override;
    bool IsMusicPaused() const override { return music_ && musicPaused_; }
    /// Files that were still downloading have landed: a track that waited for its file starts.
    void NoticeArrivals();

    static constexpr int kChannels = 16;
    /// Sample frames the mixer fills at a time.
    static constexpr int kBufferFrames = 2048;

private:
    bool tried_ = false;  ///< Open has run
    bool open_ = false;
    bool initialisedAudio_ = false;
    std::shared_ptr<AudioClipData> music_;
    bool musicPaused_ = false;
    bool musicLoops_ = false;
    float musicVolume_ = 1;
};

}  // namespace engine
