// The game in a desktop window on SDL2: a portrait screen letterboxed into a resizable,
// high-DPI window (once resized, the screen takes the window's portrait shape), input mapped
// back into screen pixels, sound on SDL2_mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/FrameRecord.h"
#include "engine/platform/sdl/SdlFonts.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

namespace sdl {
class DrawListRenderer;
}
class MixerAudioDevice;

struct SdlPlatformOptions {
    /// The screen the game sees, in pixels (`--screen WxH`); a resized window changes its height.
    Vec2 screenSize{1080, 1920};
    /// Safe area in screen pixels, origin bottom-left (`--safe-area X,Y,W,H`); none = whole screen.
    std::optional<Rect> safeArea;
    /// Device language by English name (`--language`); empty = from the system's locales.
    std::string language;
    std::string title = "spellframe";
    /// Window size in window points; zero = the screen's shape, 800 points tall or what fits.
    Vec2 windowSize;
    /// Keeps the window hidden (tests).
    bool hidden = false;
    bool vsync = true;
    /// Keeps the part of the screen that stays the same as a picture while the rest animates
    /// (off: every frame draws everything, as a benchmark of drawing wants).
    bool keepStillPart = true;
    /// Share of their drawn size at which vector backdrops (pictures over most of the screen)
    /// are rasterized; 1 draws them pixel for pixel.
    float backdropRasterScale = 1;
    /// Finds sprite and font files from resource paths; may be set later with SetResolver.
    PathResolver resolver;
    /// Colour of the bars around the screen when the window has another shape.
    Color barColor = Color::Hex(0x0E0E12);
};

/// Input as the game hears it: one pointer at a time (the left mouse button, or the first finger
/// down; SDL's mouse copies of touches and touch copies of clicks are dropped), moves only while
/// it is down; WHEEL deltas in wheel notches, positive y when the content should move up.
/// Minimising, MoveToBackground and the phone's background notices give PAUSE / RESUME once each;
/// a tap on the window counts as coming back. A lost window picture is redrawn from the last frame.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(SdlPlatformOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// False when the window or its renderer could not be made (logged); nothing draws then.
    bool IsOpen() const { return renderer_ != nullptr; }
    void SetResolver(PathResolver resolver);
    /// Changes the screen the game sees (and its safe area); queues RESIZED.
    void SetScreen(Vec2 size, std::optional<Rect> safeArea);
    /// The window's drawable size in pixels (larger than its size in points on high-DPI screens).
    Vec2 OutputSize() const { return output_; }
    /// Maps a point in window pixels to screen pixels.
    Vec2 OutputToScreen(Vec2 outputPoint) const;

    /// Sleeps on window events until the client's next frame is due (render on demand).
    void Run(FrameClient& client, double seconds) override;
    /// Frames follow the real clock: kFrameSeconds of sleep before each.
    void RunFrames(FrameClient& client, int count) override;
    double RealTimeSeconds() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    /// Sleeps until an event arrives or `timeoutSeconds` passed (never longer); the events wait
    /// for the next PollEvents.
    void WaitForEvents(double timeoutSeconds);
    /// Draws and shows the frame, unless it is the same as the one the window shows.
    void Present(DrawList& list) override;
    /// Frames drawn and shown so far (presents that changed nothing are not counted).
    uint64_t FramesShown() const { return framesShown_; }
    void ReleaseUnusedTextures() override;
    /// Saves what the window shows (bars included), at its pixel size.
    bool SaveScreenshot(const std::string& pngPath) override;

    Vec2 ScreenSize() const override { return options_.screenSize; }
    Rect SafeArea() const override;
    std::string DeviceLanguage() const override { return language_; }

    void OpenURL(const std::string& url) override;
    void MoveToBackground() override;
    bool IsInBackground() const override { return background_; }

    TextMeasurer& Text() override { return *text_; }
    AudioDevice& Audio() override;

    /// Content files that were still downloading have landed: music that waited for its file
    /// starts, and the next frame draws again (REDRAW) with the pictures that came.
    void OnContentArrived();
    /// Events this platform queued itself (RESIZED, REDRAW) that the next PollEvents hands over.
    bool HasQueuedEvents() const { return !pending_.empty(); }

private:
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void UpdateOutputSize();
    /// After the window was resized: the screen takes its shape (ScreenForWindow).
    void FollowWindowShape();
    Vec2 WindowPointToScreen(float x, float y) const;
    void Redraw();

    SdlPlatformOptions options_;
    std::string language_;
    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlTextMeasurer> text_;
    std::unique_ptr<sdl::DrawListRenderer> draw_;
    std::unique_ptr<MixerAudioDevice> audio_;
    sdl::FrameRecord record_;
    Vec2 output_;
    Vec2 pointsToPixels_{1, 1};
    uint64_t startCounter_ = 0;
    double counterPeriod_ = 0;
    std::vector<PlatformEvent> pending_;
    DrawList lastFrame_;
    Vec2 drawnOutput_, drawnScreen_;  ///< the setting lastFrame_ was last drawn in
    uint64_t framesShown_ = 0;
    bool presented_ = false;
    bool shownIsStale_ = false;  ///< content arrived since: the same commands now draw more
    bool background_ = false;
    bool quitSent_ = false;
    /// The pointer being followed: none, the mouse, or one finger (others are ignored).
    enum class Pointer { NONE, MOUSE, FINGER } pointer_ = Pointer::NONE;
    int64_t finger_ = 0;
};

}  // namespace engine
