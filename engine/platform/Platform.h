// The seam between the engine and a platform backend (SDL window, or headless).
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
        WHEEL,        ///< delta.y: positive scrolls content up (as a finger moving up)
        BACK_KEY,     ///< Escape, Android back
        PAUSE,        ///< the app went to the background
        RESUME,       ///< the app came back
        QUIT,         ///< window closed / app terminating
        RESIZED,      ///< screen size or safe area changed
        TEXT,         ///< text typed, in `text` (UTF-8, as composed: dead keys and input methods included)
        KEY,          ///< a key that types nothing, in `key` (Escape comes as BACK_KEY)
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
    virtual Vec2 Measure(const std::string& font, float fontSize, const std::string& text,
                         float wrapWidth) = 0;
    /// True when every code point of the UTF-8 text has a glyph in the font.
    virtual bool HasGlyphs(const std::string& font, const std::string& text) = 0;
};

/// A loaded sound clip; its pixels-free twin of a sprite. Opaque to the engine.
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

/// One backend: a window with a renderer, or nothing at all for tests and scripted play.
class Platform {
public:
    virtual ~Platform() = default;

    /// Real (unscaled) monotonic time in seconds since the platform started.
    virtual double RealTimeSeconds() = 0;
    /// Takes every pending event, in arrival order.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    /// Sleeps until an event arrives or `timeoutSeconds` passed (never longer). Headless: returns at once.
    virtual void WaitForEvents(double timeoutSeconds) = 0;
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
};

}  // namespace engine
