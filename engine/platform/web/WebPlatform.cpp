#include "engine/platform/web/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/ArrivingContent.h"
#include "engine/platform/web/WebLayout.h"
#include "engine/platform/web/WebSaves.h"

namespace engine {

namespace {

WebPlatform* g_page = nullptr;

/// A frame due later than this lets the browser stop calling in until then (or until input).
constexpr double kIdleAfterSeconds = 0.1;

/// What the frames cost since the page last asked (the benchmarks read it).
struct FrameCost {
    int count = 0;
    double totalMs = 0;
    double maxMs = 0;
} g_frames;
std::string g_frameText;

/// The page's safe-area insets in CSS pixels, as the shell's probe element reads them.
EM_JS(double, spellframe_web_inset, (int side), {
    var insets = Module.spellframeSafeAreaInsets ? Module.spellframeSafeAreaInsets() : [ 0, 0, 0, 0 ];
    return insets[side] || 0;
});

EM_JS(double, spellframe_web_pixel_ratio, (), { return window.devicePixelRatio || 1; });

/// The content files the page is still downloading, one per line: their length in bytes, then
/// the text into a buffer of that length and one more.
EM_JS(int, spellframe_web_arriving_size, (), {
    Module.spellframeArriving = Module.spellframeArrivingFiles ? Module.spellframeArrivingFiles() : "";
    return lengthBytesUTF8(Module.spellframeArriving);
});
EM_JS(void, spellframe_web_arriving_text, (char* out, int size), {
    stringToUTF8(Module.spellframeArriving, out, size);
    Module.spellframeArriving = "";
});

EM_JS(void, spellframe_web_want_file, (const char* file), {
    if (Module.spellframeWantFile) Module.spellframeWantFile(UTF8ToString(file));
});

void ExpectArrivingFiles() {
    std::string text(static_cast<size_t>(spellframe_web_arriving_size()), '\0');
    spellframe_web_arriving_text(text.data(), static_cast<int>(text.size()) + 1);
    std::vector<std::string> files;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        if (end > at) files.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    arriving::Expect(files);
    arriving::SetWantListener([](const std::string& file) { spellframe_web_want_file(file.c_str()); });
}

/// A phone's screen has three or more pixels to the point: the soft full-screen backdrop,
/// rasterized at half of that and stretched, looks the same and is a quarter of the work (a
/// full-screen vector picture is the slowest thing in the first frame).
SdlPlatformOptions ForThePage(SdlPlatformOptions options) {
    options.backdropRasterScale = 0.5f;
    return options;
}

}  // namespace

WebPlatform::WebPlatform(SdlPlatformOptions options) : SdlPlatform(ForThePage(std::move(options))) {
    g_page = this;
    ExpectArrivingFiles();
    EM_ASM({
        if (Module.spellframeAttachPage) Module.spellframeAttachPage();
    });
}

WebPlatform::~WebPlatform() {
    audio_.reset();
    if (g_page == this) g_page = nullptr;
}

AudioDevice& WebPlatform::Audio() {
    if (!audio_) {
        audio_ = std::make_unique<WebAudioDevice>();
        if (soundMayOpen_) audio_->Open();
    }
    return *audio_;
}

void WebPlatform::Run(FrameClient& client, double seconds) {
    if (seconds != std::numeric_limits<double>::infinity())
        LogWarning("WebPlatform.Run: a run for a limited time cannot wait in a browser; it runs until the game ends");
    client_ = &client;
    emscripten_set_main_loop_arg(Turn, this, 0, 0);
}

void WebPlatform::Turn(void* self) {
    auto& page = *static_cast<WebPlatform*>(self);
    if (page.client_->Finished()) {
        emscripten_cancel_main_loop();
        return;
    }
    bool waiting = page.HasPendingNotices() || page.HasPendingInput();
    double untilDue = page.client_->NextFrameTime(waiting) - page.RealTimeSeconds();
    if (untilDue > 0) {
        // Nothing for a while: the browser stops calling in until the page hears input or a
        // notice (spellframe_web_wake), or the next frame falls due.
        if (untilDue > kIdleAfterSeconds) page.Sleep(untilDue);
        return;
    }
    double started = emscripten_get_now();
    page.client_->Step();
    double ms = emscripten_get_now() - started;
    g_frames.count += 1;
    g_frames.totalMs += ms;
    g_frames.maxMs = std::max(g_frames.maxMs, ms);
}

void WebPlatform::Sleep(double seconds) {
    if (asleep_) return;
    asleep_ = true;
    emscripten_pause_main_loop();
    if (audio_) audio_->SuspendWhenSilent();
    if (seconds < 1e6)
        emscripten_async_call([](void* self) { static_cast<WebPlatform*>(self)->Wake(); }, this,
                              static_cast<int>(seconds * 1000));
}

void WebPlatform::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    emscripten_resume_main_loop();
}

void WebPlatform::Present(DrawList& list) {
    SdlPlatform::Present(list);
    if (presentedOnce_) return;
    presentedOnce_ = true;
    EM_ASM({
        performance.mark('spellframe-first-frame');
        if (Module.spellframeFirstFrame) Module.spellframeFirstFrame();
    });
    // Sound opens in a task of its own, after the browser has shown the first frame.
    emscripten_async_call([](void* self) { static_cast<WebPlatform*>(self)->OpenSound(); }, this, 0);
}

void WebPlatform::RunFrames(FrameClient& client, int count) {
    for (int i = 0; i < count && !client.Finished(); ++i) client.Step();
}

void WebPlatform::OnStoreCommitted() { web::FlushSaves(); }

void WebPlatform::ApplyLayout() {
    layoutChanged_ = false;
    Vec2 canvas = OutputSize();
    Vec2 screen = PortraitScreenOf(canvas);
    // Insets are CSS pixels of the page; the screen is in canvas pixels (CSS x pixel ratio), and
    // a letterboxed screen sits inside the canvas, away from the edges' insets.
    float ratio = static_cast<float>(spellframe_web_pixel_ratio());
    float barX = (canvas.x - screen.x) / 2;
    auto inset = [&](int side, float bar) {
        return std::max(0.f, static_cast<float>(spellframe_web_inset(side)) * ratio - bar);
    };
    Rect safe = SafeAreaFromInsets(screen, inset(0, 0), inset(1, barX), inset(2, 0), inset(3, barX));
    if (screen.x == ScreenSize().x && screen.y == ScreenSize().y && safe.x == SafeArea().x &&
        safe.y == SafeArea().y && safe.w == SafeArea().w && safe.h == SafeArea().h)
        return;
    SetScreen(screen, safe);
}

void WebPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    size_t first = out.size();
    SdlPlatform::PollEvents(out);
    bool resized = layoutChanged_;
    for (size_t i = first; i < out.size(); ++i) resized = resized || out[i].kind == PlatformEvent::Kind::RESIZED;
    out.insert(out.end(), notices_.begin(), notices_.end());
    notices_.clear();
    if (resized) {
        ApplyLayout();
        SdlPlatform::PollEvents(out);  // the RESIZED that SetScreen queued, if the screen changed
    }
}

bool WebPlatform::HasPendingInput() const {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void WebPlatform::OnBack() {
    notices_.push_back({PlatformEvent::Kind::BACK_KEY, {}, {}});
    Wake();
}

void WebPlatform::OnVisibility(bool visible) {
    if (visible == !hidden_) return;
    hidden_ = !visible;
    notices_.push_back({visible ? PlatformEvent::Kind::RESUME : PlatformEvent::Kind::PAUSE, {}, {}});
    Wake();
}

void WebPlatform::OpenSound() {
    soundMayOpen_ = true;
    if (audio_) audio_->Open();
}

void WebPlatform::OnContentArrived() {
    SdlPlatform::OnContentArrived();
    if (audio_) audio_->NoticeArrivals();
    Wake();
}

void WebPlatform::OnLayout() {
    layoutChanged_ = true;
    Wake();
}

}  // namespace engine

// What the page calls (web/pre.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void spellframe_web_back() {
    if (engine::g_page) engine::g_page->OnBack();
}
EMSCRIPTEN_KEEPALIVE void spellframe_web_visibility(int visible) {
    if (engine::g_page) engine::g_page->OnVisibility(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void spellframe_web_layout() {
    if (engine::g_page) engine::g_page->OnLayout();
}
/// Input reached the page (the page's listeners call it): the game looks at it in the next frame.
EMSCRIPTEN_KEEPALIVE void spellframe_web_wake() {
    if (engine::g_page) engine::g_page->Wake();
}
/// A content pack has landed on the file system (web/pre.js).
EMSCRIPTEN_KEEPALIVE void spellframe_web_content_arrived() {
    if (engine::g_page) engine::g_page->OnContentArrived();
}
/// "frames,total ms,longest ms" of the frames run since the last call.
EMSCRIPTEN_KEEPALIVE const char* spellframe_web_frame_cost() {
    auto& f = engine::g_frames;
    engine::g_frameText = std::to_string(f.count) + "," + std::to_string(f.totalMs) + "," + std::to_string(f.maxMs);
    f = {};
    return engine::g_frameText.c_str();
}
}
