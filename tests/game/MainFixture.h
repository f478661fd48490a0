// The game's own "Main" scene (its managers and every screen, built by scenes/) on the headless
// platform with stepped frames, for the component tests: they reach the components the shipped
// screens carry. The content is the game's pack, or a pack whose levels a test writes itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/PhraseTable.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "scenes/Scenes.h"
#include "tests/game/LevelsPack.h"

namespace maintest {

class MainFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    UIController* controller = nullptr;
    /// The safe-area panel that holds every screen.
    engine::SceneObject* canvas = nullptr;
    /// Runs after "Main" is built, before the scene's hooks.
    std::function<void(engine::Scene&)> extraBuild;
    /// Store writes made before the scene loads.
    std::function<void(engine::SettingsStore&)> presetStore;
    /// A phrase table of the test's own, in place of the pack's.
    const char* phrases = nullptr;
    uint64_t engineSeed = 7;
    /// The phrase language chosen before the scene loads (none: the table's own choice).
    std::string language;

    void SetUp() override { InputManager::isTouchAvailable = true; }

    void TearDown() override {
        InputManager::isTouchAvailable = true;
        ui.reset();
        engine.reset();
    }

    /// Builds and loads "Main" from `content`; the screen manager's start step has run when it returns.
    void LoadMain(const std::filesystem::path& content = SPELLFRAME_CONTENT_DIR) {
        engine::EngineOptions options;
        options.contentDir = content;
        options.seed = engineSeed;
        options.loadPhrases = phrases == nullptr;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        if (phrases) engine->Phrases().LoadFromText(phrases, "test phrases");
        if (!language.empty()) engine->Phrases().SetCurrentLanguage(language);
        if (presetStore) presetStore(engine->Store());
        engine->RegisterScene("Main", [this](engine::Scene& scene) {
            scenes::BuildMain(scene, {"9.9"});
            controller = UIController::Instance();
            canvas = scene.FindObject("Canvas")->Find("SafeArea");
            if (extraBuild) extraBuild(scene);
        });
        engine->Scenes().LoadSceneNow("Main");
    }

    void Frame() { platform.Step(*engine, kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs frames until `seconds` of game time have passed (at a time scale of 1).
    void Run(double seconds) {
        double until = engine->Time().time + seconds - 1e-6;
        while (engine->Time().time < until) Frame();
    }
    void PressBack() {
        engine::PlatformEvent back;
        back.kind = engine::PlatformEvent::Kind::BACK_KEY;
        platform.PushEvent(back);
        Frame();
    }
    engine::SceneObject* Find(const std::string& name) { return engine->GetScene().FindObject(name); }
    std::vector<std::string> Stack() const { return controller->screenStack; }
};

}  // namespace maintest
