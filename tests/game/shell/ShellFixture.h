// A small "Main"-like scene for the shell's tests: the managers, a canvas and the screens the
// screen manager references (plain hidden panels), on the headless platform with stepped frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "scenes/ScreenSlots.h"

namespace shelltest {

inline constexpr const char* kPhrases = R"({
  "languages": ["English", "French", "German"],
  "terms": { "UI/idioma": { "English": "en", "French": "fr" } }
})";

class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    UIController* controller = nullptr;
    InputManager* input = nullptr;
    engine::SceneObject* canvas = nullptr;
    /// Runs after the screens are made, before the scene's hooks (tests add their own parts).
    std::function<void(engine::Scene&)> extraBuild;
    /// Store writes made before the scene loads.
    std::function<void(engine::SettingsStore&)> presetStore;

    void SetUp() override {
        InputManager::isTouchAvailable = true;
        engine::EngineOptions options;
        options.loadPhrases = false;
        options.seed = 7;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        engine->Phrases().LoadFromText(kPhrases, "test phrases");
    }

    void TearDown() override {
        InputManager::isTouchAvailable = true;
        ui.reset();
        engine.reset();
    }

    engine::SceneObject* MakeScreen(engine::Scene& scene, const std::string& name) {
        engine::SceneObject* screen = scene.CreateObject(name, canvas);
        screen->AddComponent<engine::RectTransform>()->Stretch();
        screen->SetActive(false);
        return screen;
    }

    /// Builds and loads the scene; the screen manager's start step has run when it returns.
    void Load() {
        if (presetStore) presetStore(engine->Store());
        engine->RegisterScene("Test", [this](engine::Scene& scene) {
            engine::SceneObject* managers = scene.CreateObject("Managers");
            controller = managers->AddComponent<UIController>();
            input = managers->AddComponent<InputManager>();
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

}  // namespace shelltest
