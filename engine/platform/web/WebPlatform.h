// The game in a phone's browser: SDL2's canvas filling the page at the device's pixel ratio, with
// the page's own notices (tab hidden or shown, the back button, the notch's safe area) added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/web/WebAudio.h"

namespace engine {

/// Input, drawing, fonts and sound are the SDL platform's. The screen the game sees is the
/// canvas in device pixels, kept portrait (a landscape page shows a 9:16 screen between bars);
/// the safe area is the page's `env(safe-area-inset-*)`. The browser's back button or gesture is
/// the back key, leaving the tab is PAUSE and coming back RESUME. Pictures and sounds the page is
/// still downloading are expected files (engine/io/ArrivingContent.h) until they land.
class WebPlatform : public SdlPlatform {
public:
    explicit WebPlatform(SdlPlatformOptions options);
    ~WebPlatform() override;

    /// Hands the loop to the browser, which calls in once per display frame; a frame runs only
    /// when the client wants one (a still screen runs none). Returns at once: the client and this
    /// platform must outlive the call. A run for a limited time is not possible here.
    void Run(FrameClient& client, double seconds) override;
    /// Runs the frames at once, one after another (nothing may sleep in a browser).
    void RunFrames(FrameClient& client, int count) override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    /// Writes the saves through to IndexedDB.
    void OnStoreCommitted() override;
    /// Marks the first drawn frame on the page's timeline (`spellframe-first-frame`).
    void Present(DrawList& list) override;
    bool IsInBackground() const override { return hidden_ || SdlPlatform::IsInBackground(); }
    /// A browser tab cannot hide itself: the game shows its background state until the next tap.
    void MoveToBackground() override { SdlPlatform::MoveToBackground(); }
    /// Effects on the SDL mixer, the music on the page (WebAudio.h).
    AudioDevice& Audio() override;

    /// True while page notices wait to be read (the loop then runs a frame).
    bool HasPendingNotices() const { return !notices_.empty() || layoutChanged_ || HasQueuedEvents(); }
    /// True while SDL holds input events not read yet.
    bool HasPendingInput() const;

    /// Called by the page (through the exported functions in WebPlatform.cpp).
    void OnBack();
    void OnVisibility(bool visible);
    void OnLayout();
    /// A pack of pictures or sounds has landed: the game draws again with it.
    void OnContentArrived();
    /// Input or a due frame: the browser calls in again each display frame.
    void Wake();

private:
    static void Turn(void* self);
    void Sleep(double seconds);
    void OpenSound();
    void ApplyLayout();

    std::unique_ptr<WebAudioDevice> audio_;
    bool soundMayOpen_ = false;  ///< the first frame is up
    FrameClient* client_ = nullptr;
    bool presentedOnce_ = false;
    bool asleep_ = false;
    std::vector<PlatformEvent> notices_;
    bool hidden_ = false;
    bool layoutChanged_ = true;
};

}  // namespace engine
