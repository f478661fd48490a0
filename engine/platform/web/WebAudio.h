// Sound in a browser. SDL's audio on a page is a script processor that calls the main thread
// about twenty times a second, silence or not, and music mixed there keeps a still screen busy.
// Here the music plays on an audio element of the page, which the browser decodes and plays
// away from the main thread, and the mixer's page audio is suspended while it has nothing to
// play (the effects wake it). The device opens after the page's first frame (Open), and a music
// file still downloading plays once it lands (NoticeArrivals).
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/SdlAudio.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();  ///< shut until Open()
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    std::shared_ptr<AudioClipData> LoadClip(const std::string& filePath) override;
    int PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) override;
    /// On the page's element when the browser plays the file's type, else on the mixer.
    void PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool IsMusicPlaying() const override;
    bool IsMusicPaused() const override { return music_ && musicPaused_; }

    /// Opens the sound device; the music asked for meanwhile starts.
    void Open();
    /// Files have landed: music that waited for its file starts.
    void NoticeArrivals();

    /// Nothing plays on the mixer (no effect, no music of its own).
    bool MixerSilent() const;
    /// The game's loop goes idle: the mixer's page audio is suspended once it falls silent.
    void SuspendWhenSilent();

private:
    /// Puts the music on the page's element once the device is open and its file is here.
    void StartOnPage();

    MixerAudioDevice mixer_{MixerAudioDevice::Start::LATER};
    std::shared_ptr<AudioClipData> music_;
    bool musicOnPage_ = false;  ///< the music is the page's (else the mixer's)
    bool pageStarted_ = false;  ///< the page's element holds it
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
};

}  // namespace engine
