// The platform without a window: stepped time, injected events, and a record of what the game
// asked for (sounds, music, URLs, moves to the background, store commits) for tests and scripted
// play. Its clock moves only when it steps a frame, so every run of a script is the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

/// Measures text roughly when no real font measurer is plugged in: each code point is
/// 0.55 × size wide, lines are 1.2 × size high; every glyph exists.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth) override;
    bool HasGlyphs(const std::string&, const std::string&) override { return true; }
};

/// Records audio instead of playing it.
class RecordingAudioDevice : public AudioDevice {
public:
    enum class MusicState { STOPPED, PLAYING, PAUSED };
    struct Clip : AudioClipData {
        std::string file;
    };

    std::shared_ptr<AudioClipData> LoadClip(const std::string& filePath) override;
    int PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) override;
    void StopMusic() override { music_ = MusicState::STOPPED; }
    void PauseMusic() override {
        if (music_ == MusicState::PLAYING) music_ = MusicState::PAUSED;
    }
    void ResumeMusic() override {
        if (music_ == MusicState::PAUSED) music_ = MusicState::PLAYING;
    }
    bool IsMusicPlaying() const override { return music_ == MusicState::PLAYING; }
    bool IsMusicPaused() const override { return music_ == MusicState::PAUSED; }

    /// Files of the one-shot clips played lately, in order: the last kPlayedKept at least (a
    /// long scripted run plays without end, and the record must not grow with it).
    static constexpr size_t kPlayedKept = 1024;
    const std::vector<std::string>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    MusicState Music() const { return music_; }
    const std::string& MusicFile() const { return musicFile_; }

private:
    std::vector<std::string> played_;
    MusicState music_ = MusicState::STOPPED;
    std::string musicFile_;
    int nextChannel_ = 0;
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();

    /// kFrameSeconds a frame for ceil(seconds / kFrameSeconds) frames, due or not. With no end
    /// it steps until the client finishes, or returns once nothing can ever be due (there is no
    /// one here to tap).
    void Run(FrameClient& client, double seconds) override;
    void RunFrames(FrameClient& client, int count) override;
    double RealTimeSeconds() override { return now_; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present(DrawList& list) override;
    bool SaveScreenshot(const std::string&) override { return false; }

    Vec2 ScreenSize() const override { return screenSize_; }
    Rect SafeArea() const override { return safeArea_; }
    std::string DeviceLanguage() const override { return deviceLanguage_; }

    void OpenURL(const std::string& url) override { urls_.push_back(url); }
    /// Records the move and queues a PAUSE event.
    void MoveToBackground() override;
    bool IsInBackground() const override { return inBackground_; }

    TextMeasurer& Text() override { return *text_; }
    AudioDevice& Audio() override { return audio_; }
    void OnStoreCommitted() override { ++storeCommits_; }

    // ---- for tests and the driver ----
    /// Moves the clock on by `seconds`, then runs one frame of the client.
    void Step(FrameClient& client, double seconds = kFrameSeconds);
    void PushEvent(PlatformEvent e) { pending_.push_back(e); }
    void PushTap(Vec2 position);
    /// Comes back from the background: queues a RESUME event.
    void ReturnToForeground();
    /// Sets the size (safe area: the whole screen) and queues a RESIZED event.
    void SetScreenSize(Vec2 size);
    void SetSafeArea(Rect area);
    void SetDeviceLanguage(std::string language) { deviceLanguage_ = std::move(language); }
    /// Plugs in a real font measurer (the SDL_ttf one) in place of the approximate one.
    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { text_ = std::move(measurer); }
    /// Called once for each sprite path the presented frames draw, as a window's renderer
    /// looks for each sprite's file the first time it draws it (the check logs what is missing).
    void SetSpriteCheck(std::function<void(const std::string& path)> check) {
        spriteCheck_ = std::move(check);
        lastFrame_ = {};
    }

    RecordingAudioDevice& Recorder() { return audio_; }
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    int BackgroundMoves() const { return backgroundMoves_; }
    int PresentCount() const { return presentCount_; }
    /// Commits the settings store reported (OnStoreCommitted).
    int StoreCommits() const { return storeCommits_; }
    const DrawList& LastFrame() const { return lastFrame_; }

private:
    double now_ = 0;
    std::vector<PlatformEvent> pending_;
    std::function<void(const std::string&)> spriteCheck_;
    std::unordered_set<std::string> checkedSprites_;
    Vec2 screenSize_{1080, 1920};
    Rect safeArea_{0, 0, 1080, 1920};
    std::string deviceLanguage_ = "English";
    std::vector<std::string> urls_;
    bool inBackground_ = false;
    int backgroundMoves_ = 0;
    int presentCount_ = 0;
    int storeCommits_ = 0;
    DrawList lastFrame_;
    std::unique_ptr<TextMeasurer> text_;
    RecordingAudioDevice audio_;
};

}  // namespace engine
