// The desktop platform on SDL2: the window and renderer, the event wait, input, screenshots.
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#define SPELLFRAME_PIN_LIBRARIES 1
#endif

#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlDraw.h"
#include "engine/platform/sdl/SdlLog.h"
#include "engine/platform/sdl/SdlMapping.h"

namespace engine {

namespace {

#ifdef SPELLFRAME_PIN_LIBRARIES
/// The leak check runs at exit, after SDL has unloaded the GL driver and the X libraries it
/// opened: a leak inside one of them would show as an unknown module, which no suppression
/// can name. Keeping every loaded library mapped until exit lets the report name it.
void KeepLoadedLibrariesMapped() {
    // The callback returns 0 so the walk goes on over every loaded object. The main program
    // reports an empty name and is skipped. RTLD_NOLOAD opens only what is already loaded, and
    // RTLD_NODELETE keeps it mapped after later dlclose calls, so the returned handle is not
    // needed.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

// Takes the first of the user's locales, in order of preference, that LanguageNameOfLocale knows,
// and falls back to English. With a list of an unknown locale followed by a known one, the second
// decides.
std::string LanguageFromSystem() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "English";
    // SDL ends the array with an entry whose language is null and returns null when it has no
    // list; the condition covers both.
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        if (auto known = LanguageNameOfLocale(l->language)) {
            name = *known;
            break;
        }
    }
    SDL_free(locales);
    return name;
}

/// "scheme:rest" with a scheme of letters, digits, '+', '-', '.'; anything else is not opened.
bool LooksLikeUrl(const std::string& url) {
    size_t colon = url.find(':');
    // A colon at 0 would mean an empty scheme, and the scheme must begin with a letter: "mailto:x"
    // passes, while "../a:b" and "1a:b" do not.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // The explicit length 3 is needed because the literal begins with a NUL. A NUL inside the url
    // would also cut it short at the c_str() handed to SDL.
    return url.find_first_of(std::string("\0\n\r", 3)) == std::string::npos;
}

}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {
    // Zero of RealTimeSeconds: taken first, so the clock counts from construction, even when no
    // window can be made.
    startCounter_ = SDL_GetPerformanceCounter();
    counterPeriod_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    // The lambda reads options_.resolver at each call, so a resolver set later reaches the text
    // measurer without being passed on. It captures this, which stays valid because the platform
    // cannot be copied and owns text_.
    text_ = std::make_unique<SdlTextMeasurer>(
        [this](const std::string& path, const std::vector<std::string>& extensions) -> std::optional<std::string> {
            if (!options_.resolver) return std::nullopt;
            return options_.resolver(path, extensions);
        });

    // Both hints come before video starts. The first makes Android's back button arrive as a key
    // event, which Translate turns into BACK_KEY, and the second stops SDL from making touch
    // events out of mouse clicks.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Set before the early returns below, so DeviceLanguage has an answer even without a window.
    // The locales are asked only when video started and no language was given.
    language_ = !options_.language.empty() ? options_.language : (videoReady_ ? LanguageFromSystem() : "English");
    if (!videoReady_) {
        sdl::LogSdlError("SDL video could not start");
        return;
    }

    Vec2 size = options_.windowSize;
    // One side at or below zero is enough to have the size worked out. On a display with 1920x1040
    // usable points the limits passed are 1824 and 936, which leaves room for the window's frame;
    // if the bounds cannot be read, both are 0.
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        size = DefaultWindowSize(options_.screenSize, usable.w * 0.95f, usable.h * 0.9f);
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.x), static_cast<int>(size.y), flags);
    if (!window_) {
        sdl::LogSdlError("The window could not be made");
        return;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Second try with no flags: SDL may then pick any renderer, a software one included, and vsync
    // is not asked for.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        sdl::LogSdlError("The window's renderer could not be made");
        return;
    }
    // Made only once a renderer exists, so a non-null renderer_ implies a non-null draw_; Redraw
    // and SaveScreenshot test only the former. It works with the fonts of text_, which must
    // therefore outlive it.
    draw_ = std::make_unique<sdl::DrawListRenderer>(renderer_, text_->Fonts(), options_.resolver);
    draw_->SetKeepStillPart(options_.keepStillPart);
    draw_->SetBackdropRasterScale(options_.backdropRasterScale);
    UpdateOutputSize();
}

SdlPlatform::~SdlPlatform() {
#ifdef SPELLFRAME_PIN_LIBRARIES
    KeepLoadedLibrariesMapped();
#endif
    // The order matters: draw_ uses the renderer and the fonts of text_, the renderer belongs to
    // the window, and all of them need video still running. After a failed start the pointers are
    // null and the steps do nothing.
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    text_.reset();
    audio_.reset();
    // SDL counts subsystem starts, so only a start that succeeded is matched with a quit.
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Only draw_ has to be told; the text measurer looks into options_ whenever it needs a path.
void SdlPlatform::SetResolver(PathResolver resolver) {
    options_.resolver = std::move(resolver);
    if (draw_) draw_->SetResolver(options_.resolver);
}

// The new size holds at once, while the game hears of it at its next PollEvents. The queued event
// also keeps WaitForEvents from sleeping.
void SdlPlatform::SetScreen(Vec2 size, std::optional<Rect> safeArea) {
    options_.screenSize = size;
    options_.safeArea = safeArea;
    pending_.push_back({PlatformEvent::Kind::RESIZED, {}, {}});
}

void SdlPlatform::FollowWindowShape() {
    // A phone has the shape of its screen: a resized window becomes a screen of its own shape
    // rather than a letterbox, so the banner stays at its bottom edge.
    Vec2 screen = ScreenForWindow(options_.screenSize, output_);
    if (screen == options_.screenSize) return;
    // Has to run before screenSize is overwritten, since the safe area is converted from the old
    // screen to the new one.
    if (options_.safeArea) options_.safeArea = SafeAreaForScreen(*options_.safeArea, options_.screenSize, screen);
    options_.screenSize = screen;
}

Rect SdlPlatform::SafeArea() const {
    return options_.safeArea.value_or(Rect{0, 0, options_.screenSize.x, options_.screenSize.y});
}

double SdlPlatform::RealTimeSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) * counterPeriod_;
}

// The device is made at the first call. Code that only wants to notify it, such as
// OnContentArrived, tests audio_ instead, so that it does not create one.
AudioDevice& SdlPlatform::Audio() {
    if (!audio_) audio_ = std::make_unique<MixerAudioDevice>();
    return *audio_;
}

void SdlPlatform::OnContentArrived() {
    if (audio_) audio_->NoticeArrivals();
    // The next frame may hold exactly the same commands as the last one; without this mark Present
    // would skip it and the new pictures would not show.
    shownIsStale_ = true;
    pending_.push_back({PlatformEvent::Kind::REDRAW, {}, {}});
}

// Measures the window in points and in pixels and keeps the ratio for mouse positions. A window of
// 540x960 points with an output of 1080x1920 pixels gives 2 on both axes, so a click at (270, 480)
// lands on pixel (540, 960).
void SdlPlatform::UpdateOutputSize() {
    if (!renderer_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Without a pixel size, points are taken as pixels and the ratio becomes 1. The tests for zero
    // below avoid a division by zero.
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = w, ph = h;
    output_ = {static_cast<float>(pw), static_cast<float>(ph)};
    pointsToPixels_ = {w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f,
                       h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.f};
}

// The fit is worked out anew for each point, so it follows any change of screen or output size
// without a cached value to refresh.
Vec2 SdlPlatform::OutputToScreen(Vec2 outputPoint) const {
    return Letterbox::Fit(options_.screenSize, output_).ToScreen(outputPoint);
}

Vec2 SdlPlatform::WindowPointToScreen(float x, float y) const {
    return OutputToScreen({x * pointsToPixels_.x, y * pointsToPixels_.y});
}

// Turns one SDL event into zero or more platform events appended to out, which is the caller's
// list in PollEvents and pending_ in WaitForEvents. It also updates background_, pointer_, finger_
// and quitSent_, so each SDL event must pass through here once and in order. Events that add
// nothing to out leave WaitForEvents asleep.
void SdlPlatform::Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    auto send = [&](Kind kind, Vec2 position = {}, Vec2 delta = {}) { out.push_back({kind, position, delta}); };
    // The flag makes repeated notices harmless: a minimise reported after MoveToBackground has
    // already queued its PAUSE adds no second one.
    auto pause = [&] {
        if (!background_) send(Kind::PAUSE);
        background_ = true;
    };
    auto resume = [&] {
        if (background_) send(Kind::RESUME);
        background_ = false;
    };
    auto sendKey = [&](PlatformEvent::Key key) {
        PlatformEvent pressed{Kind::KEY, {}, {}};
        pressed.key = key;
        out.push_back(pressed);
    };
    // Closing the window can bring both a close event and SDL_QUIT; the game gets a single QUIT.
    auto quit = [&] {
        if (!quitSent_) send(Kind::QUIT);
        quitSent_ = true;
    };

    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    pause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A window can come back from the taskbar maximized. Maximizing one that was in
                // view sends nothing, because background_ is false.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    resume();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The order counts: FollowWindowShape reads the output_ that UpdateOutputSize
                    // has just set, and both are done before RESIZED is queued, so the game finds
                    // the new ScreenSize when it handles it.
                    UpdateOutputSize();
                    FollowWindowShape();
                    send(Kind::RESIZED);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window lost its pixels: show the last frame again without asking the game.
                    if (presented_) Redraw();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Textures drawn into are gone: the kept picture of the screen is drawn again.
            if (draw_) draw_->DropLayerCache();
            if (presented_) Redraw();
            break;
        case SDL_KEYDOWN:
            // Holding the key down repeats only BACKSPACE, so that it goes on deleting; back and
            // enter answer to the first press alone.
            if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                  e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK))
                send(Kind::BACK_KEY);
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                sendKey(PlatformEvent::Key::BACKSPACE);
            else if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                sendKey(PlatformEvent::Key::ENTER);
            break;
        case SDL_TEXTINPUT: {
            PlatformEvent typed{Kind::TEXT, {}, {}};
            typed.text = e.text.text;
            out.push_back(std::move(typed));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A press while another pointer is down is dropped, and its later moves and release
            // are dropped too, because pointer_ does not name it.
            if (pointer_ != Pointer::NONE) break;
            // Comes before POINTER_DOWN, so the game hears RESUME first and is awake when the
            // press arrives.
            resume();
            pointer_ = Pointer::MOUSE;
            send(Kind::POINTER_DOWN,
                 WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::MOUSE) break;
            send(Kind::POINTER_MOVE,
                 WindowPointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                pointer_ != Pointer::MOUSE)
                break;
            pointer_ = Pointer::NONE;
            send(Kind::POINTER_UP,
                 WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            int mx = 0, my = 0;
            // The wheel's place is read from the mouse state, in window points like the button
            // events.
            SDL_GetMouseState(&mx, &my);
            // Wheel turned towards the user moves the content up, as a finger moving up does.
            send(Kind::WHEEL, WindowPointToScreen(static_cast<float>(mx), static_cast<float>(my)),
                 {-e.wheel.preciseX * flip, -e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || pointer_ != Pointer::NONE) break;
            resume();
            pointer_ = Pointer::FINGER;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // output size and not by pointsToPixels_: x 0.5 on an output 1080 wide is pixel 540.
            send(Kind::POINTER_DOWN, OutputToScreen({e.tfinger.x * output_.x, e.tfinger.y * output_.y}));
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Only the finger that went down first is followed. When it lifts, another finger
            // still on the glass does not take over; a new touch is needed.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || pointer_ != Pointer::FINGER ||
                e.tfinger.fingerId != finger_)
                break;
            if (e.type == SDL_FINGERUP) pointer_ = Pointer::NONE;
            send(e.type == SDL_FINGERUP ? Kind::POINTER_UP : Kind::POINTER_MOVE,
                 OutputToScreen({e.tfinger.x * output_.x, e.tfinger.y * output_.y}));
            break;
        default:
            break;
    }
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    // Queued events go first because they are older than what SDL still holds. They are handed
    // over even when video did not start, so SetScreen and OnContentArrived still reach the game.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (!videoReady_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

// Returns at once when events are queued or video is not running; without video the timeout is not
// slept out.
void SdlPlatform::WaitForEvents(double timeoutSeconds) {
    if (!pending_.empty() || !videoReady_) return;
    double deadline = RealTimeSeconds() + std::max(0.0, timeoutSeconds);
    SDL_Event e;
    while (pending_.empty()) {
        // Rounded down so that the wait never passes the deadline: with 16.6 ms left SDL waits 16.
        // Once less than 1 ms remains, the events at hand are collected and the call returns.
        double ms = std::floor((deadline - RealTimeSeconds()) * 1000);
        if (ms < 1) {
            while (SDL_PollEvent(&e)) Translate(e, pending_);
            return;
        }
        // Events the game does not hear about (hovering, focus) do not wake it.
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(std::min(ms, 1e9)))) return;
        Translate(e, pending_);
        while (SDL_PollEvent(&e)) Translate(e, pending_);
    }
}

// Alternates between sleeping and stepping until the client is finished or the seconds are over.
// The client is told whether events are queued, so that it can name an earlier time for its next
// frame.
void SdlPlatform::Run(FrameClient& client, double seconds) {
    const double end = RealTimeSeconds() + seconds;
    while (!client.Finished()) {
        for (;;) {
            double now = RealTimeSeconds();
            if (now >= end) return;
            double wait = client.NextFrameTime(!pending_.empty()) - now;
            if (wait <= 0) break;
            // The cap of 0.5 s means NextFrameTime is asked again at least about twice a second.
            // With 2 s to the next frame and 0.3 s left of the run, the timeout is 0.3.
            double timeout = std::min({wait, 0.5, end - now});
            // With events already waiting only the frame rate holds the frame back: sleep it out.
            if (pending_.empty())
                WaitForEvents(timeout);
            else
                std::this_thread::sleep_for(std::chrono::duration<double>(timeout));
        }
        client.Step();
    }
}

void SdlPlatform::RunFrames(FrameClient& client, int count) {
    for (int i = 0; i < count && !client.Finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
        client.Step();
    }
}

// Draws lastFrame_ and records the output and screen it was drawn for, which Present compares with
// later. It does not look at presented_, so callers make sure there is a frame.
void SdlPlatform::Redraw() {
    if (!renderer_) return;
    draw_->Draw(lastFrame_, options_.screenSize, output_, options_.barColor);
    SDL_RenderPresent(renderer_);
    ++framesShown_;
    drawnOutput_ = output_;
    drawnScreen_ = options_.screenSize;
    shownIsStale_ = false;
    record_.Presented(lastFrame_, options_.screenSize, output_, options_.barColor);
}

void SdlPlatform::Present(DrawList& list) {
    if (!renderer_) return;
    // The window still shows a frame the same as this one: drawing it again would only cost.
    if (presented_ && !shownIsStale_ && output_ == drawnOutput_ && options_.screenSize == drawnScreen_ &&
        list.clearColor == lastFrame_.clearColor && list.commands == lastFrame_.commands)
        return;
    // A copy is kept because the frame may be drawn again without the game, after a lost window
    // picture or for a screenshot.
    lastFrame_ = list;
    presented_ = true;
    Redraw();
}

void SdlPlatform::ReleaseUnusedTextures() {
    if (draw_) draw_->ReleaseUnused(2);
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    if (!renderer_ || !presented_) return false;
    // The frame is drawn afresh since the back buffer's contents are undefined after a present.
    // The pixels must be read before SDL_RenderPresent below for the same reason.
    draw_->Draw(lastFrame_, options_.screenSize, output_, options_.barColor);
    int w = static_cast<int>(output_.x), h = static_cast<int>(output_.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB888);
    // A failed allocation leaves shot null and ok false; the short-circuit keeps it from being
    // dereferenced, and the failure is logged below.
    bool ok =
        shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    SDL_RenderPresent(renderer_);
    record_.Presented(lastFrame_, options_.screenSize, output_, options_.barColor);
    if (ok) ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) sdl::LogSdlError("Screenshot \"" + pngPath + "\" could not be saved");
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

void SdlPlatform::OpenURL(const std::string& url) {
    if (!LooksLikeUrl(url)) {
        sdl::LogError("Not opening \"" + url + "\": not a URL");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) sdl::LogSdlError("Could not open \"" + url + "\"");
}

void SdlPlatform::MoveToBackground() {
    if (window_) SDL_MinimizeWindow(window_);
    // The window manager may never report it (or there is none): tell the game at once.
    if (!background_) pending_.push_back({PlatformEvent::Kind::PAUSE, {}, {}});
    // Set here as well as queued, so IsInBackground is true at once and the window's own minimise
    // event finds nothing left to send.
    background_ = true;
}

}  // namespace engine
