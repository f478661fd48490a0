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
    void Inject(engine::PlatformEvent e) { injected_.push_back(std::move(e)); }
    /// Scripted play never waits for a person: frames are stepped by the driver.
    void SetNeverWait(bool v) { neverWait_ = v; }

    double RealTimeSeconds() override { return inner_.RealTimeSeconds(); }
    void PollEvents(std::vector<engine::PlatformEvent>& out) override {
        inner_.PollEvents(out);
        out.insert(out.end(), injected_.begin(), injected_.end());
        injected_.clear();
    }
    void WaitForEvents(double timeoutSeconds) override {
        if (!neverWait_) inner_.WaitForEvents(timeoutSeconds);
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

    engine::Platform& Inner() { return inner_; }
    /// URLs opened so far, in order (the driver's `expect-opened` reads them).
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    engine::Platform& inner_;
    std::vector<engine::PlatformEvent> injected_;
    std::vector<std::string> opened_;
    bool neverWait_ = true;
};

}  // namespace spellframe::driver
