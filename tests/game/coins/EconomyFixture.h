// A small "Main"-like scene for the coin and progression tests: the managers, a canvas with the
// screens the screen manager references, a few tiny episode assets, stepped frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/coins/CurrencyManager.h"
#include "game/profile/AudioController.h"
#include "game/profile/ProfileManager.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "scenes/ScreenSlots.h"

namespace economytest {

inline constexpr const char* kPhrases = R"({
  "languages": ["English", "French"],
  "terms": {
    "UI/idioma": { "English": "EN", "French": "FR" },
    "UI/episode": { "English": "Episode", "French": "Episode FR" },
    "UI/level": { "English": "Level", "French": "Niveau" }
  }
})";

/// "Pictures/e<episode>-l<level>-<i>": every picture names where it comes from.
inline std::string PicturePath(int episode, int level, int i) {
    return "Pictures/e" + std::to_string(episode) + "-l" + std::to_string(level) + "-" + std::to_string(i);
}

class EconomyFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    std::filesystem::path contentDir;
    UIController* controller = nullptr;
    CurrencyManager* wallet = nullptr;
    engine::SceneObject* managers = nullptr;
    engine::SceneObject* canvas = nullptr;
    /// Runs after the screens are made, before the scene's hooks.
    std::function<void(engine::Scene&)> extraBuild;
    /// Store writes made before the scene loads.
    std::function<void(engine::SettingsStore&)> presetStore;
    /// Episodes written as assets before the engine starts (levels 1..levelsInAssets each).
    std::vector<int> episodesInAssets = {1, 2, 3};
    int levelsInAssets = 20;
    int totalEpisodes = 12;

    void SetUp() override {
        InputManager::isTouchAvailable = true;
        AudioController::ClearPlayed();
        std::random_device rd;
        contentDir = std::filesystem::temp_directory_path() / ("economy-test-" + std::to_string(rd()));
        std::filesystem::create_directories(contentDir / "Levels");
    }

    void TearDown() override {
        InputManager::isTouchAvailable = true;
        ui.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(contentDir, ec);
    }

    void WriteEpisode(int episode, int levels) {
        std::ofstream out(contentDir / "Levels" / ("Episode-" + std::to_string(episode) + ".json"));
        out << "{\"episodeNumber\": " << episode << ", \"episodeName\": \"E" << episode << "\", \"allLevels\": [";
        for (int l = 1; l <= levels; ++l) {
            out << (l > 1 ? "," : "") << "{\"levelNumber\": \"" << l << "\", \"allPictures\": [";
            for (int i = 0; i < 4; ++i) out << (i ? "," : "") << "\"" << PicturePath(episode, l, i) << "\"";
            out << "], \"answer\": \"CAT\", \"localizedAnswers\": [{\"languageCode\": \"EN\", \"answer\": \"CAT\"}]}";
        }
        out << "]}";
    }

    engine::SceneObject* MakeScreen(engine::Scene& scene, const std::string& name) {
        engine::SceneObject* screen = scene.CreateObject(name, canvas);
        screen->AddComponent<engine::RectTransform>()->Stretch();
        screen->SetActive(false);
        return screen;
    }

    /// A text widget on a new child (a rectangle with a Text).
    static engine::Text* MakeText(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                  std::string value = {}) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        auto* t = o->AddComponent<engine::Text>();
        t->text = std::move(value);
        return t;
    }

    /// A clip that the recording audio device accepts.
    static engine::AudioClipRef FakeClip(const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->path = "Sounds/" + name;
        clip->data = std::make_shared<engine::RecordingAudioDevice::Clip>();
        return clip;
    }

    /// Builds and loads the scene; the screen manager's start step has run when it returns.
    void Load() {
        for (int e : episodesInAssets) WriteEpisode(e, levelsInAssets);
        engine::EngineOptions options;
        options.loadPhrases = false;
        options.seed = 7;
        options.contentDir = contentDir;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        engine->Phrases().LoadFromText(kPhrases, "test phrases");
        engine->Phrases().SetCurrentLanguage("English");
        if (presetStore) presetStore(engine->Store());

        engine->RegisterScene("Test", [this](engine::Scene& scene) {
            managers = scene.CreateObject("Managers");
            controller = managers->AddComponent<UIController>();
            controller->totalEpisodes = totalEpisodes;
            managers->AddComponent<InputManager>();
            wallet = managers->AddComponent<CurrencyManager>();
            managers->AddComponent<ProfileManager>();
            auto* audio = managers->AddComponent<AudioController>();
            audio->coinRewardSound = FakeClip("coinRewardSound");
            audio->levelCompleteSound = FakeClip("levelCompleteSound");
            canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            auto* c = canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            engine::SceneObject* safe = scene.CreateObject("SafeArea", canvas);
            safe->AddComponent<engine::RectTransform>()->Stretch();
            controller->UICanvas = c;
            canvas = safe;
            for (const scenes::ScreenSlot& slot : scenes::kScreenSlots)
                controller->*slot.screen = MakeScreen(scene, slot.name);
            if (extraBuild) extraBuild(scene);
        });
        engine->Scenes().LoadSceneNow("Test");
    }

    void Frame() { platform.Step(*engine, kFrame); }
    /// Runs frames until `seconds` of game time have passed.
    void Run(double seconds) {
        double until = engine->Time().time + seconds - 1e-6;
        while (engine->Time().time < until) Frame();
    }
    /// Opens the touch lock again (as its timed reopening would).
    void ReleaseLock() { InputManager::Instance()->EnableTouch(); }

    engine::SceneObject* Find(const std::string& name) { return engine->GetScene().FindObject(name); }
    std::vector<std::string> Stack() const { return controller->screenStack; }
    size_t SoundMark() const { return AudioController::PlayedCount(); }
    static std::vector<std::string> SoundsSince(size_t mark) { return AudioController::PlayedSince(mark); }
};

}  // namespace economytest
