// The puzzle screen as the game draws it: a UI scene laid out and turned into a draw list every
// frame by the UI layer, presented through our SDL platform. Same options and report line as
// bench/sdl's programs, so bench/sdl/compare.py --ours can run it.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "bench/sdl/BenchRun.h"
#include "bench/ui/PuzzleScene.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"

int main(int argc, char** argv) {
    bench::RunOptions o;
    if (!bench::ParseRunOptions(argc, argv, o)) return 2;

    engine::SdlPlatformOptions options;
    options.title = "bench-ui-platform";
    options.windowSize = {static_cast<float>(o.windowW), static_cast<float>(o.windowH)};
    options.vsync = false;
    // Every frame draws the whole screen, as the bare program does: the kept picture of what
    // stays the same would turn these frames into one copy each.
    options.keepStillPart = false;
    options.resolver = engine::ContentDirResolver(o.content);
    engine::SdlPlatform platform(options);
    if (!platform.IsOpen()) return 1;

    engine::EngineOptions eo;
    eo.contentDir = o.content;
    eo.loadPhrases = false;
    engine::Engine eng(platform, std::move(eo));
    eng.SetTargetFrameRate(0);
    engine::UISystem ui(eng);
    std::string content = o.content;
    eng.RegisterScene("Puzzle", [&](engine::Scene& s) { bench::BuildPuzzleScene(s, content); });
    eng.Scenes().LoadSceneNow("Puzzle");

    bench::RunReport report("ours-ui", o);
    auto frame = [&] { eng.Step(); };
    frame();
    report.FirstFramePresented();
    if (!o.shot.empty()) platform.SaveScreenshot(o.shot);
    int frames = 0;
    if (o.idleSeconds > 0) {
        // The game's own loop: frames only when something is due, else sleep on events.
        platform.Run(eng, bench::kIdleSettleSeconds);
        report.IdleStart();
        platform.Run(eng, o.idleSeconds);
    } else {
        // Every frame draws: the UI rebuilds and the platform presents, as during an animation.
        for (; frames < o.frames; ++frames) {
            eng.RequestRedraw();
            frame();
        }
    }
    report.Finish(frames);
    return 0;
}
