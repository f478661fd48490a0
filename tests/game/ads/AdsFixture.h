// A small "Main" scene with the advert managers, a rewarded video button on a panel and the coin
// wallet, on the headless engine with the offline ad simulator installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsLayer.h"
#include "engine/ads/AdsSimulator.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/PhraseTable.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/BaseAdManager.h"
#include "game/ads/RewardedVideo.h"
#include "game/coins/CurrencyManager.h"
#include "game/shell/InputManager.h"

namespace adstest {

// Builds an engine, a simulator and a small scene for each test and lets the test advance them
// frame by frame. SetUp subscribes to the static advert events, Load creates everything else and
// fills the component pointers, and the waiting and tapping helpers work on the result, so Load
// must come before them. The simulator is reached through a global SDK pointer, which TearDown
// clears before destroying it.
inline constexpr const char* kPhrases = R"({
  "languages": ["English"],
  "terms": { "UI/video_closed": { "English": "Video closed early" } }
})";

// Holds the engine and simulator through owning pointers, empty until Load, so a test can choose
// its simulator keys first and can tear down and load again within one body.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    std::unique_ptr<engine::ads::AdsSimulator> ads;
    engine::LogCapture log{true};
    /// Ad simulator keys for the run (before Load).
    std::string adsKeys;

    // Non-owning pointers into the scene, filled by the builder in Load. They dangle once TearDown
    // has destroyed the engine, until the next Load sets them again.
    AdManager* adManager = nullptr;
    BaseAdManager* base = nullptr;
    CurrencyManager* wallet = nullptr;
    RewardedVideo* video = nullptr;
    engine::SceneObject* panel = nullptr;

    /// Every value OnChangeAdsSize brought, and every OnRewardedFinishedEvent.
    std::vector<float> heights;
    std::vector<bool> finished;
    // Declared after the vectors the listeners write to, so these are destroyed first.
    engine::ScopedConnection heightsConnection, finishedConnection;

    void SetUp() override {
        InputManager::isTouchAvailable = true;
        // Subscribed before Load, so heights announced during start-up are recorded as well.
        heightsConnection =
            BaseAdManager::OnChangeAdsSize.Subscribe(nullptr, [this](float h) { heights.push_back(h); });
        finishedConnection =
            RewardedVideo::OnRewardedFinishedEvent.Subscribe(nullptr, [this](bool r) { finished.push_back(r); });
    }

    void TearDown() override {
        // The order matters: the global pointer is cleared while the simulator still exists, and
        // the simulator and the UI system, both built on a reference to the engine, go before the
        // engine does.
        engine::ads::SetSdk(nullptr);
        InputManager::isTouchAvailable = true;
        ads.reset();
        ui.reset();
        engine.reset();
    }

    static engine::SceneObject* MakeRect(engine::Scene& scene, const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }

    void Load() {
        engine::EngineOptions options;
        // The pack's phrases are left out; the small table above is loaded instead, so message
        // texts don't depend on game content.
        options.loadPhrases = false;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        engine->Phrases().LoadFromText(kPhrases, "test phrases");
        engine->Phrases().SetCurrentLanguage("English");
        engine::ads::SimulatorSettings settings;
        // An empty result means every key was accepted. A mistyped key therefore fails the test
        // instead of silently running with default settings.
        EXPECT_EQ(settings.Apply(adsKeys), "");
        ads = std::make_unique<engine::ads::AdsSimulator>(*engine, settings);
        // Installed before the scene loads, so the managers find the simulator when they start.
        engine::ads::SetSdk(ads.get());

        // Registering only stores the builder. It runs inside LoadSceneNow below, so the pointers
        // it fills are ready when Load returns.
        engine->RegisterScene("Main", [this](engine::Scene& scene) {
            engine::SceneObject* managers = scene.CreateObject("Managers");
            managers->AddComponent<InputManager>();
            wallet = managers->AddComponent<CurrencyManager>();
            adManager = managers->AddComponent<AdManager>();
            base = managers->AddComponent<BaseAdManager>();

            engine::SceneObject* canvas = MakeRect(scene, "Canvas", nullptr);
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            panel = MakeRect(scene, "GetMoreCoins", canvas);
            panel->GetComponent<engine::RectTransform>()->Stretch();
            engine::SceneObject* button = MakeRect(scene, "btnVideo", panel);
            button->GetComponent<engine::RectTransform>()->Edit().sizeDelta = {400, 150};
            button->AddComponent<engine::Image>();
            auto* b = button->AddComponent<engine::Button>();
            video = button->AddComponent<RewardedVideo>();
            // The references a finished screen would carry are wired by hand, inside the builder,
            // before any frame is stepped.
            video->btnVideo = b;
            video->btnContent = MakeRect(scene, "btnContent", button);
            video->spinWheel = MakeRect(scene, "spinWheel", button);
            engine::SceneObject* error = MakeRect(scene, "errorText", button);
            video->errorText = error->AddComponent<engine::Text>();
            b->onClick.AddBoundListener<RewardedVideo>(video, [](RewardedVideo& v) { v.RequestRewardAd(); });
        });
        engine->Scenes().LoadSceneNow("Main");
    }

    void Frame() { platform.Step(*engine, kFrame); }
    /// Frames until `seconds` of real time have passed.
    void Wait(double seconds) {
        // Real time keeps running while an advert holds the time scale at 0. The wait ends on the
        // first whole frame at or past the target, so 0.08 s takes 5 frames. The small subtraction
        // keeps rounding from adding a frame when the target falls exactly on one, as 0.05 s does
        // after 3.
        double until = engine->Time().realtimeSinceStartup + seconds - 1e-9;
        while (engine->Time().realtimeSinceStartup < until) Frame();
    }
    /// Frames until the SDK's initialisation has reached the game (banner and first load made).
    void WaitForInit() { Wait(engine::ads::AdsSimulator::kInitDelay + 2 * kFrame); }
    /// Frames until the first interstitial has loaded.
    void WaitForInterstitial() { Wait(engine::ads::AdsSimulator::kInitDelay + ads->Settings().latency + 3 * kFrame); }

    engine::SceneObject* Find(const std::string& name) { return engine->GetScene().FindObject(name); }
    // An object that doesn't exist counts as inactive, so tests can ask about an advert layer that
    // was never made. An existing one also needs its parents to be active.
    bool Active(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    float TimeScale() { return engine->Time().timeScale; }
    /// A finger's tap on the centre of the object, delivered in the next frame.
    void Tap(engine::SceneObject* o) {
        // On a null object the assertion records a failure and leaves Tap, but the calling test
        // goes on.
        ASSERT_NE(o, nullptr);
        auto* rt = o->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rt->RootCanvas();
        // Taps are given in screen pixels and the centre in canvas units. With a scale factor of
        // 1.2, a centre at x = 100 is tapped at pixel 120; without a root canvas the factor is 1.
        platform.PushTap(rt->WorldCenter() * (canvas ? canvas->ScaleFactor() : 1.f));
        Frame();
    }
    // The named panel must exist, since the lookup result is used directly; assert that the layer
    // is active first. A missing close button is caught by the assertion in Tap.
    void TapCloseAd(const char* panelName) {
        Tap(Find(panelName)->FindDescendant(engine::ads::AdsLayer::kCloseButton));
    }
    size_t Logged(engine::LogLevel level, const std::string& part) const { return log.Count(level, part); }
};

}  // namespace adstest
