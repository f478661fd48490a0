// spellframe: the game in a window, a script played headless (or watched in a window), or the
// settings-store tool.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/DataFolderLock.h"
#include "app/GameProbes.h"
#include "app/Options.h"
#include "app/StoreTool.h"
#include "app/driver/Driver.h"
#include "app/driver/InjectingPlatform.h"
#include "engine/ads/CallbackExecutor.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/PictureCheck.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "scenes/Scenes.h"

#ifdef __EMSCRIPTEN__
#include "app/WebProbe.h"
#include "engine/platform/web/WebSaves.h"
#include "engine/platform/web/WebPlatform.h"
#else
#include "engine/ads/CallbackThread.h"
#endif

#ifndef SPELLFRAME_VERSION
#define SPELLFRAME_VERSION "0.0.0"
#endif
#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;
using spellframe::Options;

/// The installed default pack: beside the program (share/spellframe/content), else the source tree's.
fs::path DefaultContentDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path installed = exe.parent_path().parent_path() / "share" / "spellframe" / "content";
    if (fs::is_directory(installed, ec)) return installed;
    return SPELLFRAME_CONTENT_DIR;
}

std::unique_ptr<engine::Clock> MakeClock(const Options& o) {
    if (o.clock.empty()) return nullptr;
    auto start = engine::DateTime::ParseIso(o.clock, true);
    if (!start) return nullptr;
    return std::make_unique<engine::TestClock>(*start, static_cast<int64_t>(o.utcOffsetMinutes) * 60);
}

/// A desktop without an X or Wayland display can open no window: say so, and how to play anyway.
bool HasDisplay() {
#if defined(__linux__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

std::optional<engine::Rect> SafeAreaOf(const Options& o) {
    if (!o.safeArea) return std::nullopt;
    return engine::Rect{o.safeArea->x, o.safeArea->y, o.safeArea->w, o.safeArea->h};
}

/// The platform for these options: a window (a browser page on the web) or headless; null, with
/// the reason on standard error, when no window can be opened.
std::unique_ptr<engine::Platform> MakePlatform(const Options& o, const fs::path& content) {
    engine::Vec2 screen{static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
    bool windowed = o.mode == Options::Mode::PLAY || o.window;
    if (windowed) {
        if (!HasDisplay()) {
            std::cerr << "spellframe: there is no display to open a window on (DISPLAY is not set); "
                         "run it under a virtual one: xvfb-run -a ./scripts/play.sh\n";
            return nullptr;
        }
        engine::SdlPlatformOptions so;
        so.screenSize = screen;
        so.safeArea = SafeAreaOf(o);
        so.language = o.language;
        so.resolver = engine::ContentDirResolver(content.string());
#ifdef __EMSCRIPTEN__
        auto sdl = std::make_unique<engine::WebPlatform>(std::move(so));
#else
        auto sdl = std::make_unique<engine::SdlPlatform>(std::move(so));
#endif
        if (!sdl->IsOpen()) {
            std::cerr << "spellframe: no window could be opened (see the log above)\n";
            return nullptr;
        }
        return sdl;
    }
    auto headless = std::make_unique<engine::HeadlessPlatform>();
    headless->SetScreenSize(screen);
    if (auto sa = SafeAreaOf(o)) headless->SetSafeArea(*sa);
    if (!o.language.empty()) headless->SetDeviceLanguage(o.language);
    auto measurer = std::make_unique<engine::SdlTextMeasurer>(engine::ContentDirResolver(content.string()));
    if (measurer->IsAvailable()) headless->SetTextMeasurer(std::move(measurer));
    // A sprite without a file says so as it would in a window.
    headless->SetSpriteCheck([resolve = engine::ContentDirResolver(content.string())](const std::string& path) {
        if (auto file = resolve(path, {".png", ".svg"}))
            if (auto refusal = engine::PictureRefusal(*file))
                engine::LogError("Sprite \"" + path + "\" (" + *file + ") refused: " + *refusal);
    });
    return headless;
}

engine::EngineOptions EngineOptionsOf(const Options& o, const fs::path& content, const fs::path& data) {
    engine::EngineOptions eo;
    eo.store = engine::SettingsStore::Open(data);
    eo.contentDir = content;
    eo.clock = MakeClock(o);
    eo.seed = o.seed;
    return eo;
}

/// On the desktop the simulators report from a thread of their own, as real SDKs do; a browser
/// page has no thread to spare, and they report on the main thread.
std::unique_ptr<engine::ads::CallbackExecutor> MakeSdkCallbacks() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<engine::ads::MainThreadExecutor>();
#else
    return std::make_unique<engine::ads::CallbackThread>();
#endif
}

/// One run of the game: its platform, the engine on it and the game's services, at the Start scene.
struct Game {
    Game(const Options& o, std::unique_ptr<engine::Platform> p, const fs::path& content, const fs::path& data,
         bool injected)
        : platform(std::move(p)),
          injecting(*platform),
          sdkCallbacks(MakeSdkCallbacks()),
          engine(injected ? static_cast<engine::Platform&>(injecting) : *platform, EngineOptionsOf(o, content, data)),
          ui(engine),
          services(engine, o.ads, o.consent, sdkCallbacks.get()) {
        scenes::SceneConfig config;
        config.appVersion = o.appVersion.empty() ? SPELLFRAME_VERSION : o.appVersion;
        scenes::RegisterScenes(engine, config);
        engine.Scenes().LoadSceneNow("Start");
    }

    std::unique_ptr<engine::Platform> platform;
    spellframe::driver::InjectingPlatform injecting;
    std::unique_ptr<engine::ads::CallbackExecutor> sdkCallbacks;
    engine::Engine engine;
    engine::UISystem ui;
    spellframe::GameServices services;
};

int RunGame(const Options& o, const fs::path& content, const fs::path& data) {
    auto platform = MakePlatform(o, content);
    if (!platform) return 1;

    if (o.mode == Options::Mode::PLAY) {
#ifdef __EMSCRIPTEN__
        // The page calls the game once per browser frame from now on: it outlives this call, on
        // the page's platform itself (the loop keeps the client it is given).
        Game* game = new Game(o, std::move(platform), content, data, false);
        spellframe::SetWebProbeEngine(&game->engine);
        game->engine.Run();
#else
        Game game(o, std::move(platform), content, data, true);
        game.engine.Run();
#endif
        return 0;
    }

    Game game(o, std::move(platform), content, data, true);
    std::ifstream file(o.scriptFile, std::ios::binary);
    if (!file) {
        std::cerr << "spellframe: cannot read script " << o.scriptFile << "\n";
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = spellframe::driver::ParseScript(text.str());
    if (parsed.error) {
        std::cerr << o.scriptFile << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
        return 2;
    }
    spellframe::driver::Driver driver(game.engine, game.injecting, game.services.Probe(), o.window);
    return driver.Run(parsed.script, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = spellframe::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "spellframe: " << parsed.error << "\n";
#ifdef __EMSCRIPTEN__
        engine::web::FinishScript(2);
#endif
        return 2;
    }
    const Options& o = parsed.options;
    if (o.mode == Options::Mode::HELP) {
        std::cout << spellframe::HelpText();
        return 0;
    }
    fs::path data = o.dataDir.empty() ? fs::path(spellframe::DefaultDataDir()) : fs::path(o.dataDir);
    if (o.mode == Options::Mode::STORE)
        return spellframe::RunStoreTool(data.string(), o.storeArgs, std::cout, std::cerr);

    // One game on a data folder at a time: a second one would play on the same saves, and the
    // last to write would win.
    std::error_code ec;
    fs::create_directories(data, ec);
    spellframe::DataFolderLock lock(data);
    if (lock.GetState() == spellframe::DataFolderLock::State::IN_USE) {
        std::cerr << "spellframe: the data folder " << data.string() << " is in use by another game\n";
        return 1;
    }
    if (lock.GetState() == spellframe::DataFolderLock::State::FAILED)
        engine::LogWarning(
            engine::Format("Data folder {}: cannot be locked ({}); a second game on it would not be "
                           "stopped",
                           data.string(), lock.Error()));

    fs::path content = o.contentDir.empty() ? DefaultContentDir(argv[0]) : fs::path(o.contentDir);
#ifdef __EMSCRIPTEN__
    // The page reads a script's exit code once the store, closed with the game, is in IndexedDB.
    int code = RunGame(o, content, data);
    std::cout.flush();
    if (o.mode == Options::Mode::SCRIPT) engine::web::FinishScript(code);
    return code;
#else
    return RunGame(o, content, data);
#endif
}
