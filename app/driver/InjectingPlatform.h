// Wraps the real platform so scripted play can hand the game taps, drags and keys through the
// same event path a finger takes.
#pragma once

#include <vector>

#include "engine/platform/Platform.h"

namespace spellframe::driver {

class InjectingPlatform : public engine::Platform {
public:
    explicit InjectingPlatform(engine::Platform& inner) : inner_(inner) {}

    /// Delivered with the next PollEvents, after the real platform's own events.
    void Inject(engine::PlatformEvent e) { injected_.push_back(e); }

    /// The real platform's loop, which also counts injected events as waiting.
    void Run(engine::FrameClient& client, double seconds) override {
        Client wrapped(client, injected_);
        inner_.Run(wrapped, seconds);
    }
    void RunFrames(engine::FrameClient& client, int count) override { inner_.RunFrames(client, count); }
    double RealTimeSeconds() override { return inner_.RealTimeSeconds(); }
    void PollEvents(std::vector<engine::PlatformEvent>& out) override {
        inner_.PollEvents(out);
        out.insert(out.end(), injected_.begin(), injected_.end());
        injected_.clear();
    }
    void Present(engine::DrawList& list) override { inner_.Present(list); }
    void ReleaseUnusedTextures() override { inner_.ReleaseUnusedTextures(); }
    bool SaveScreenshot(const std::string& pngPath) override { return inner_.SaveScreenshot(pngPath); }
    engine::Vec2 ScreenSize() const override { return inner_.ScreenSize(); }
    engine::Rect SafeArea() const override { return inner_.SafeArea(); }
    std::string DeviceLanguage() const override { return inner_.DeviceLanguage(); }
    void OpenURL(const std::string& url) override {
        opened_.push_back(url);
        inner_.OpenURL(url);
    }
    void MoveToBackground() override { inner_.MoveToBackground(); }
    bool IsInBackground() const override { return inner_.IsInBackground(); }
    engine::TextMeasurer& Text() override { return inner_.Text(); }
    engine::AudioDevice& Audio() override { return inner_.Audio(); }
    void OnStoreCommitted() override { inner_.OnStoreCommitted(); }

    /// URLs opened so far, in order (the driver's `expect-opened` reads them).
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    class Client : public engine::FrameClient {
    public:
        Client(engine::FrameClient& client, const std::vector<engine::PlatformEvent>& injected)
            : client_(client), injected_(injected) {}
        void Step() override { client_.Step(); }
        double NextFrameTime(bool eventsWaiting) const override {
            return client_.NextFrameTime(eventsWaiting || !injected_.empty());
        }
        bool Finished() const override { return client_.Finished(); }

    private:
        engine::FrameClient& client_;
        const std::vector<engine::PlatformEvent>& injected_;
    };

    engine::Platform& inner_;
    std::vector<engine::PlatformEvent> injected_;
    std::vector<std::string> opened_;
};

}  // namespace spellframe::driver
