// What the UI layer costs per frame on the bench's puzzle screen, headless: the layout pass and
// draw-list build of a frame that draws, of a frame that changes a label, and of an idle frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ui/PuzzleScene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

struct World {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform, Options()};
    engine::UISystem ui{engine};
    bench::PuzzleSceneParts parts;

    World() {
        engine.RegisterScene(
            "Puzzle", [this](engine::Scene& s) { parts = bench::BuildPuzzleScene(s, SPELLFRAME_CONTENT_DIR); });
        engine.Scenes().LoadSceneNow("Puzzle");
        for (int i = 0; i < 3; ++i) platform.Step(engine);
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.loadPhrases = false;
        return o;
    }
};

/// Layout, snapshot, draw-list build and change check: the UI's share of any frame.
void BM_UiLayoutAndBuild(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.ui.OnLayout();
        benchmark::DoNotOptimize(w.ui.Built().commands.data());
    }
    state.counters["commands"] = static_cast<double>(w.ui.Built().commands.size());
}
BENCHMARK(BM_UiLayoutAndBuild);

/// A whole frame in which a label changes, so the list is built, found different and presented.
void BM_FrameWithChange(benchmark::State& state) {
    World w;
    int n = 0;
    std::string text;
    for (auto _ : state) {
        text = "Level ";
        text += std::to_string(n++ % 100);
        w.parts.level->text = text;
        w.platform.Step(w.engine);
    }
    state.counters["drawn"] = static_cast<double>(w.platform.PresentCount());
}
BENCHMARK(BM_FrameWithChange);

/// A frame where nothing changed: built and compared, nothing presented.
void BM_IdleFrame(benchmark::State& state) {
    World w;
    int before = w.platform.PresentCount();
    for (auto _ : state) w.platform.Step(w.engine);
    state.counters["drawn"] = static_cast<double>(w.platform.PresentCount() - before);
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
