// spellframe-gallery: every widget of the UI layer on one screen, in a window (or headless).
//
//   spellframe-gallery [--content DIR] [--screen WxH] [--frames N] [--screenshot FILE]
//                      [--tap X,Y]... [--headless]
//
// With --screenshot it runs N frames (default 60) of 1/60 s, saves the window and exits; taps
// (canvas units, 900 x 1600) are delivered one per frame from the fifth frame on. Without it,
// the window stays until it is closed.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/gallery/GalleryScene.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"

#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

// The defaults here stand for options that are not given. Parse overwrites the fields one by one,
// so when an option is repeated the last value wins, except for --tap, which adds to the list in
// the order written.
struct Args {
    std::string content = SPELLFRAME_CONTENT_DIR;
    engine::Vec2 screen{1080, 1920};
    // Negative means "not given"; Parse turns it into 0 or 60 before main reads it.
    int frames = -1;
    std::string screenshot;
    std::vector<engine::Vec2> taps;
    bool headless = false;
};

// Splits at the first `sep` and reads a number from each side: "1080x1920" with 'x' gives a = 1080
// and b = 1920. Without the separator it fails before either output is touched.
bool ParsePair(std::string_view s, char sep, float& a, float& b) {
    size_t at = s.find(sep);
    if (at == std::string_view::npos) return false;
    auto one = [](std::string_view t, float& v) {
        return std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc();
    };
    return one(s.substr(0, at), a) && one(s.substr(at + 1), b);
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view k = argv[i];
        // An option that needs a value but comes last on the line matches none of the branches
        // below, so it ends up in the bad-option branch and `++i` cannot step past argv.
        bool hasValue = i + 1 < argc;
        if (k == "--headless") {
            a.headless = true;
        } else if (k == "--content" && hasValue) {
            a.content = argv[++i];
        } else if (k == "--screenshot" && hasValue) {
            a.screenshot = argv[++i];
        } else if (k == "--frames" && hasValue) {
            std::string_view v = argv[++i];
            if (std::from_chars(v.data(), v.data() + v.size(), a.frames).ec != std::errc()) return false;
        } else if (k == "--screen" && hasValue) {
            if (!ParsePair(argv[++i], 'x', a.screen.x, a.screen.y)) return false;
        } else if (k == "--tap" && hasValue) {
            engine::Vec2 p;
            if (!ParsePair(argv[++i], ',', p.x, p.y)) return false;
            a.taps.push_back(p);
        } else {
            std::fprintf(stderr, "spellframe-gallery: bad option %s\n", argv[i]);
            return false;
        }
    }
    // After this, 0 means "run until closed" and a positive value is a frame count. With no
    // options the result is 0; --screenshot or --headless alone gives 60, because such a run has
    // to end by itself.
    if (a.frames < 0) a.frames = (a.screenshot.empty() && !a.headless) ? 0 : 60;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: spellframe-gallery [--content DIR] [--screen WxH] [--frames N] "
                     "[--screenshot FILE] [--tap X,Y]... [--headless]\n");
        return 2;
    }

    // Declared before the engine, which is built on a reference to it: locals are destroyed in
    // reverse order, so the platform outlives both the engine and the UI system.
    std::unique_ptr<engine::Platform> platform;
    engine::SdlPlatform* sdl = nullptr;
    if (args.headless) {
        auto h = std::make_unique<engine::HeadlessPlatform>();
        h->SetScreenSize(args.screen);
        h->SetTextMeasurer(std::make_unique<engine::SdlTextMeasurer>(engine::ContentDirResolver(args.content)));
        platform = std::move(h);
    } else {
        engine::SdlPlatformOptions o;
        o.title = "spellframe gallery";
        o.screenSize = args.screen;
        o.resolver = engine::ContentDirResolver(args.content);
        auto s = std::make_unique<engine::SdlPlatform>(std::move(o));
        if (!s->IsOpen()) {
            engine::LogError("gallery: no window could be opened");
            return 1;
        }
        // Taken before ownership moves to `platform`; the object itself stays where it is, so the
        // pointer remains good. It stays null in a headless run, which the screenshot step relies
        // on.
        sdl = s.get();
        platform = std::move(s);
    }

    engine::EngineOptions eo;
    eo.contentDir = args.content;
    eo.loadPhrases = false;
    engine::Engine eng(*platform, std::move(eo));
    engine::UISystem ui(eng);
    eng.RegisterScene("Gallery", gallery::BuildGallery);
    eng.Scenes().LoadSceneNow("Gallery");

    if (args.frames == 0) {
        eng.Run();
        return 0;
    }
    size_t nextTap = 0;
    for (int f = 0; f < args.frames; ++f) {
        // `f` counts from 0, so 4 is the fifth frame. The tap goes in before its frame runs, and
        // 60 frames leave room for 56 taps (4 to 59); later ones are not delivered.
        if (f >= 4 && nextTap < args.taps.size()) ui.Input().TapAt(args.taps[nextTap++]);
        platform->RunFrames(eng, 1);
    }
    if (!args.screenshot.empty()) {
        // A headless run has no window to save, so asking for a screenshot there ends with exit
        // code 1 after the frames have run.
        if (!sdl || !platform->SaveScreenshot(args.screenshot)) {
            engine::LogError("gallery: could not save the screenshot " + args.screenshot);
            return 1;
        }
        engine::LogInfo("gallery: saved " + args.screenshot);
    }
    return 0;
}
