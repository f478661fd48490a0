// The seam between the engine and a platform backend (SDL window, headless, browser page).
//
// A platform owns the loop and its clock. The engine is its FrameClient: on each turn of the
// loop the platform calls FrameClient::Step(), which runs one frame and reads the frame's time
// from RealTimeSeconds() itself. How the loop turns is the platform's own:
//   desktop   Run() sleeps on window events until NextFrameTime(), then steps;
//   headless  its clock moves only when it steps: one display refresh (kFrameSeconds) a frame;
//   browser   one callback per browser frame (emscripten_set_main_loop) that steps when a frame
//             is due; nothing blocks, no thread is needed.
// Everything above this seam is the same on every platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Input and lifecycle notifications, in screen pixels (origin top-left).
struct PlatformEvent {
    enum class Kind : uint8_t {
        POINTER_DOWN,
        POINTER_MOVE,
        POINTER_UP,
        WHEEL,     ///< delta.y: positive scrolls content up (as a finger moving up)
        BACK_KEY,  ///< Escape, Android back
        PAUSE,     ///< the app went to the background
        RESUME,    ///< the app came back
        QUIT,      ///< window closed / app terminating
        RESIZED,   ///< screen size or safe area changed
        TEXT,      ///< text typed, in `text` (UTF-8, as composed: dead keys and input methods included)
        KEY,       ///< a key that types nothing, in `key` (Escape comes as BACK_KEY)
        REDRAW,    ///< what the platform draws changed by itself (a picture finished downloading)
    };
    /// The keys of KEY events.
    enum class Key : uint8_t { NONE, BACKSPACE, ENTER };

    PlatformEvent() = default;
    PlatformEvent(Kind k, Vec2 p = {}, Vec2 d = {}) : kind(k), position(p), delta(d) {}

    Kind kind = Kind::POINTER_DOWN;
    Vec2 position;
    Vec2 delta;
    Key key = Key::NONE;
    std::string text;
};

/// Measures text exactly as the platform draws it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Size in pixels of `text` set in `font` at `fontSize`; with wrapWidth > 0, wrapped at it.
    virtual Vec2 Measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth) = 0;
    /// True when every code point of the UTF-8 text has a glyph in the font.
    virtual bool HasGlyphs(const std::string& font, const std::string& text) = 0;
};

/// A loaded sound clip, opaque to the engine.
struct AudioClipData {
    virtual ~AudioClipData() = default;
};

/// Sound output: one-shot effects that overlap, and one looping music channel.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Loads a clip from a file path (resolved by the resource loader); null on failure.
    virtual std::shared_ptr<AudioClipData> LoadClip(const std::string& filePath) = 0;
    /// Plays a clip once at volume 0..1; returns a channel id (or -1).
    virtual int PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) = 0;
    virtual void PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    /// Paused by PauseMusic and not resumed or stopped since.
    virtual bool IsMusicPaused() const { return false; }
};

/// What a platform's loop drives (the engine): one frame per Step.
class FrameClient {
public:
    virtual ~FrameClient() = default;
    /// Runs one frame; its time is the platform's RealTimeSeconds() now.
    virtual void Step() = 0;
    /// The RealTimeSeconds() at which the next frame is wanted: a time already past when a frame
    /// is due now (or `eventsWaiting`), never sooner than the target frame rate allows after a
    /// frame that drew; infinity when only an event can make one due.
    virtual double NextFrameTime(bool eventsWaiting) const = 0;
    /// The game has ended (Quit): loops return.
    virtual bool Finished() const = 0;
};

/// One backend: a window with a renderer, a browser page, or nothing at all for tests and
/// scripted play.
class Platform {
public:
    virtual ~Platform() = default;

    /// One display refresh: the length of a headless frame, and the gap between scripted frames.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Runs the loop until the client finishes or `seconds` of RealTimeSeconds() passed
    /// (infinity: until it finishes). Only frames that are due run: an idle screen costs none.
    /// A browser's loop cannot block: with no end it hands the loop to the page and may not
    /// return. A run with an end (a script's `wait`) returns only when its time has passed, so
    /// a platform that cannot sleep steps it on a clock of its own, as headless does.
    virtual void Run(FrameClient& client, double seconds) = 0;
    /// Runs `count` frames one kFrameSeconds apart, due or not (scripted play), stopping early
    /// when the client finishes.
    virtual void RunFrames(FrameClient& client, int count) = 0;

    /// Real (unscaled) monotonic time in seconds since the platform started.
    virtual double RealTimeSeconds() = 0;
    /// Takes every pending event, in arrival order.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    /// Draws one frame and presents it. The list is built anew for every frame, so a platform
    /// that keeps the frame may take its commands (leaving others in their place) instead of
    /// copying them.
    virtual void Present(DrawList& list) = 0;
    /// Drops cached textures/glyphs that the last frames did not use (after an unload).
    virtual void ReleaseUnusedTextures() {}
    /// Saves the last presented frame as PNG; false when there is nothing to save.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    /// Screen size in pixels and safe area (origin bottom-left, as phones report it).
    virtual Vec2 ScreenSize() const = 0;
    virtual Rect SafeArea() const = 0;
    /// The device language's English name ("Swedish"), "English" when unknown.
    virtual std::string DeviceLanguage() const = 0;

    virtual void OpenURL(const std::string& url) = 0;
    /// Sends the app to the background (phones) or minimises the window (desktop).
    virtual void MoveToBackground() = 0;
    virtual bool IsInBackground() const = 0;

    virtual TextMeasurer& Text() = 0;
    virtual AudioDevice& Audio() = 0;

    /// The settings store committed a write (after every write outside a batch, each outermost
    /// batch, and each checkpoint). A platform that keeps files its own way makes them durable
    /// here (a browser flushes them to IndexedDB); on a disk SQLite already has.
    virtual void OnStoreCommitted() {}
};

}  // namespace engine
