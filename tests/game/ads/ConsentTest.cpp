// Consent at start: every outcome of the consent SDK ends with "Main" loaded.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/AdsLayer.h"
#include "engine/ads/ConsentSimulator.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/UMP.h"

using engine::ads::AdsLayer;
using engine::ads::ConsentOutcome;
using engine::ads::ConsentSimulator;

namespace {

// The simulator is installed through a process-wide pointer, and both it and the UI system are
// built on the engine. The engine therefore has to be created first and destroyed last, which the
// member order and TearDown both follow.
class ConsentTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    std::unique_ptr<ConsentSimulator> consent;

    // Builds a fresh engine for one case and loads "Start" without running a frame. The stored
    // choice is written before the scene loads, so the consent step can find it there. With no
    // outcome `consent` stays null and null is installed, which is the case without an SDK. A
    // second call needs TearDown first.
    void Start(std::optional<ConsentOutcome> outcome, const char* storedChoice = nullptr) {
        engine::EngineOptions options;
        options.loadPhrases = false;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        if (storedChoice) engine->Store().SetString(ConsentSimulator::kChoiceKey, storedChoice);
        if (outcome) consent = std::make_unique<ConsentSimulator>(*engine, *outcome);
        engine::ads::SetConsentSdk(consent.get());
        engine->RegisterScene("Start", [](engine::Scene& s) { s.CreateObject("Consent")->AddComponent<UMP>(); });
        engine->RegisterScene("Main", [](engine::Scene& s) { s.CreateObject("Game"); });
        engine->Scenes().LoadSceneNow("Start");
    }
    // Unhooks the simulator before freeing it, so the global pointer never dangles. The test calls
    // this after each case and the framework once more at the end, when the pointers are already
    // null.
    void TearDown() override {
        engine::ads::SetConsentSdk(nullptr);
        consent.reset();
        ui.reset();
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform.Step(*engine, kFrame);
    }
    std::string SceneName() { return engine->Scenes().ActiveSceneName(); }
    bool FormActive() {
        engine::SceneObject* form = engine->GetScene().FindObject(AdsLayer::kConsentForm);
        return form && form->ActiveInHierarchy();
    }
    // The object must exist and carry a RectTransform, as neither is checked. The canvas scale
    // turns its centre into screen coordinates, and the one frame delivers the tap.
    void Tap(const char* name) {
        auto* rt = engine->GetScene().FindObject(name)->GetComponent<engine::RectTransform>();
        platform.PushTap(rt->WorldCenter() * rt->RootCanvas()->ScaleFactor());
        Frames(1);
    }
};

TEST_F(ConsentTest, EveryOutcomeLoadsMainAndOnlyARequiredFormWaitsForThePlayer) {
    struct Case {
        std::optional<ConsentOutcome> outcome;  // none: no consent SDK installed
        const char* storedChoice;
        const char* tap;  // the form's button the player taps, or null when no form shows
    };
    // The second case expects the form again although the first one stored a choice, so it relies
    // on a new engine starting with an empty store.
    const Case cases[] = {
        {ConsentOutcome::REQUIRED, nullptr, AdsLayer::kConsentButton},
        {ConsentOutcome::REQUIRED, nullptr, AdsLayer::kDoNotConsentButton},
        {ConsentOutcome::REQUIRED, "consent", nullptr},
        {ConsentOutcome::NOT_REQUIRED, nullptr, nullptr},
        {ConsentOutcome::UPDATE_ERROR, nullptr, nullptr},
        {ConsentOutcome::FORM_ERROR, nullptr, nullptr},
        {std::nullopt, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Start(c.outcome, c.storedChoice);
        EXPECT_EQ(SceneName(), "Start");
        if (c.tap) {
            Frames(5);
            ASSERT_TRUE(FormActive());
            EXPECT_EQ(SceneName(), "Start") << "the game waits for the player's choice";
            Tap(c.tap);
        }
        Frames(4);
        EXPECT_FALSE(FormActive());
        EXPECT_EQ(SceneName(), "Main");
        EXPECT_EQ(engine->GetScene().FindObjectOfType<UMP>(true), nullptr) << "the start scene is gone";
        if (c.tap) {
            EXPECT_TRUE(engine->Store().HasKey(ConsentSimulator::kChoiceKey));
        }
        if (consent) {
            // Zero only for UPDATE_ERROR. A stored choice, NOT_REQUIRED and FORM_ERROR still make
            // one request each, even though no form appears.
            EXPECT_EQ(consent->FormRequests(), c.outcome == ConsentOutcome::UPDATE_ERROR ? 0 : 1)
                << "after a failed update no form is asked for";
        }
        TearDown();
    }
}

}  // namespace
