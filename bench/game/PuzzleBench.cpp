// Puzzle play on the headless engine: starting a level (episode cached, and a new episode of 20
// levels to read and parse) and a whole level played tap by tap through the input dispatcher.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/UISystem.h"
#include "engine/io/PhraseTable.h"
#include "game/puzzle/LetterText.h"
#include "scenes/Scenes.h"
#include "tests/game/LevelsPack.h"
#include "tests/game/puzzle/PuzzleScreen.h"

namespace {

constexpr int kLevels = 20;
const char* const kCodes[] = {"EN", "FR", "DE", "IT", "ES", "SV"};

/// The six-letter answer of a level: distinct letters, so every tap has one button to go to.
std::string Answer(int episode, int level) {
    std::string w;
    for (int i = 0; i < 6; ++i) w += static_cast<char>('A' + (episode * 7 + level * 3 + i * 4) % 26);
    return w;
}

/// A headless game with the game's own screens and episodes 1 and 2 of 20 levels on disk.
struct World {
    maintest::LevelsPack pack;
    std::filesystem::path content = pack.Root();
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    PuzzleScreen screen;

    World() {
        engine::SetConsoleLogLevel(engine::LogLevel::ERROR);
        for (int episode = 1; episode <= 2; ++episode) {
            nlohmann::json levels = nlohmann::json::array();
            for (int level = 1; level <= kLevels; ++level) {
                nlohmann::json answers = nlohmann::json::array();
                for (const char* code : kCodes)
                    answers.push_back({{"languageCode", code}, {"answer", Answer(episode, level)}});
                std::string base = "Pictures/1F" + std::to_string(400 + level);
                levels.push_back({{"levelNumber", std::to_string(level)},
                                  {"allPictures", {base + "0", base + "1", base + "2", base + "3"}},
                                  {"answer", Answer(episode, level)},
                                  {"localizedAnswers", answers}});
            }
            nlohmann::json asset = {{"episodeNumber", episode}, {"episodeName", "Bench"}, {"allLevels", levels}};
            std::ofstream(content / "Levels" / ("Episode-" + std::to_string(episode) + ".json")) << asset.dump(2);
        }
        platform.SetScreenSize({900, 1600});
        engine::EngineOptions options;
        options.contentDir = content;
        options.seed = 1;
        options.loadPhrases = false;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        engine->Phrases().LoadFromText(R"({"languages": ["English"], "terms": {"UI/idioma": {"English": "EN"}}})",
                                       "bench phrases");
        engine->Store().SetInt("HelpShown", 1);
        engine->Store().SetInt("rate", 1);  // no rate prompt over the pool at the eleventh start
        engine->RegisterScene("Main", [](engine::Scene& scene) { scenes::BuildMain(scene, {"bench"}); });
        engine->Scenes().LoadSceneNow("Main");
        screen.Find();
        Frame();
        UIExtentions::Deactivate(screen.homeScreen);
        UIExtentions::Activate(screen.gameScreen);
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~World() {
        ui.reset();
        engine.reset();
        GamePlay::thisLevel.reset();
    }
    void Frame() { platform.Step(*engine); }
    void SetLevel(int episode, int level) {
        screen.controller->currentEpisode = episode;
        screen.controller->currentLevel = level;
    }
    void Tap(engine::SceneObject& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        platform.PushTap(engine::InputDispatcher::CanvasToScreen(engine->GetScene(), rect->WorldCenter()));
        Frame();
    }
};

void BM_StartLevelEpisodeCached(benchmark::State& state) {
    World world;
    int level = 1;
    for (auto _ : state) {
        world.SetLevel(1, level);
        world.screen.play->LoadLevel();
        benchmark::DoNotOptimize(GamePlay::thisLevel.get());
        state.PauseTiming();
        world.Frame();  // the previous row goes at the end of the frame
        level = level % kLevels + 1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartLevelEpisodeCached)->Unit(benchmark::kMicrosecond);

void BM_StartLevelNewEpisode(benchmark::State& state) {
    World world;
    int episode = 1;
    for (auto _ : state) {
        // The completion's clean-up has freed the text of the last episode: read, parse, deal.
        world.SetLevel(episode, 1);
        world.screen.play->LoadLevel();
        benchmark::DoNotOptimize(GamePlay::thisLevel.get());
        state.PauseTiming();
        world.Frame();
        world.engine->Resources().UnloadUnusedAssets();
        episode = 3 - episode;
        state.ResumeTiming();
    }
    state.counters["levels"] = kLevels;
}
BENCHMARK(BM_StartLevelNewEpisode)->Unit(benchmark::kMicrosecond);

void BM_ParseEpisodeAsset(benchmark::State& state) {
    World world;
    std::ifstream in(world.content / "Levels/Episode-1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(LevelInfo::Parse(text, "bench", &error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseEpisodeAsset)->Unit(benchmark::kMicrosecond);

/// Every tap of a six-letter word through the dispatcher, one frame each, then the check and
/// the progress step; the next iteration starts the level again.
void BM_ScriptedLevel(benchmark::State& state) {
    World world;
    int frames = 0;
    for (auto _ : state) {
        world.SetLevel(1, 1);
        world.screen.play->LoadLevel();
        world.Frame();
        frames = 1;
        for (const std::string& letter : LetterText::Split(Answer(1, 1))) {
            InputPanel* pool = world.screen.pool;
            InputChar* key = pool->FindAvailableButton(letter);
            if (!key) {
                state.SkipWithError("letter not in the pool");
                return;
            }
            world.Tap(key->Owner());
            ++frames;
        }
        if (world.screen.controller->currentLevel != 2) {
            state.SkipWithError("the level was not completed");
            return;
        }
        world.screen.levelComplete->SetActive(false);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ScriptedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
