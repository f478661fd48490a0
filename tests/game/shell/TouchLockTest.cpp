// The touch lock: open, closed with a timed reopening, closed without one, and the dispatcher.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using shelltest::ShellFixture;

// Checks that the lock's flag and the input dispatcher close and reopen together. canInput()
// grants an ask only while the lock is open, and can close it for a given delay; DisableTouch()
// closes it with no timer of its own. The tests advance time with Run() and look just before and
// just after the expected reopening.
class TouchLock : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Load();
    }
    bool Open() const { return InputManager::isTouchAvailable; }
    bool DispatcherOn() const { return ui->Input().IsEnabled(); }
};

TEST_F(TouchLock, GrantedAskClosesForAQuarterSecondAndRefusalsDoNotExtendIt) {
    EXPECT_TRUE(input->canInput(0.25f, true));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DispatcherOn());
    EXPECT_FALSE(input->canInput(0.25f, true));  // the nested ask of a granted handler
    Run(0.2);
    EXPECT_FALSE(input->canInput(0.25f, true));  // refused at 0.2 s ...
    // Now at 0.23 s, still closed; the next 0.02 s reach the original 0.25 s. Had the refusal at
    // 0.2 s restarted the timer, the lock would stay shut until 0.45 s.
    Run(0.03);
    EXPECT_FALSE(Open());
    Run(0.02);  // ... and still open again at 0.25 s
    EXPECT_TRUE(Open());
    EXPECT_TRUE(DispatcherOn());
    EXPECT_TRUE(input->canInput(0.25f, true));
}

TEST_F(TouchLock, AskWithoutDisablingOnlyReports) {
    EXPECT_TRUE(input->canInput(0.25f, false));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(DispatcherOn());
}

TEST_F(TouchLock, DisableTouchLeavesAPendingReopeningRunning) {
    ASSERT_TRUE(input->canInput(0.25f, true));
    Run(0.1);
    input->DisableTouch();
    // 0.1 + 0.17 = 0.27 s, past the 0.25 s of the first ask, whose timer opens the lock despite
    // DisableTouch().
    Run(0.17);
    EXPECT_TRUE(Open());
}

TEST_F(TouchLock, DisableTouchWithNothingPendingStaysClosedUntilEnabled) {
    input->DisableTouch();
    Run(5);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(DispatcherOn());
    input->EnableTouch();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(DispatcherOn());
}

TEST_F(TouchLock, DisableTouchForDelayRestartsTheReopening) {
    ASSERT_TRUE(input->canInput(0.25f, true));
    Run(0.1);
    input->DisableTouchForDelay(2);
    // The two seconds count from the second call: shut at 1.95 s, open by 2.05 s, with the older
    // 0.25 s timer no longer in effect.
    Run(1.95);
    EXPECT_FALSE(Open());
    Run(0.1);
    EXPECT_TRUE(Open());
}

TEST_F(TouchLock, GameTimeStoppedHoldsTheLockShut) {
    ASSERT_TRUE(input->canInput(0.25f, true));
    engine->Time().timeScale = 0;
    // Frames go by but game time does not, so the timer makes no progress.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(Open());
    engine->Time().timeScale = 1;
    Run(0.26);
    EXPECT_TRUE(Open());
}

TEST_F(TouchLock, ClosedLockKeepsTapsFromEveryWidget) {
    engine::SceneObject* o = engine->GetScene().CreateObject("btn", controller->homeScreen.get());
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400, 400});
    o->AddComponent<engine::Image>();
    int clicks = 0;
    o->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();

    ASSERT_TRUE(input->canInput(0.25f, true));
    ui->Input().TapAt({450, 800});
    EXPECT_EQ(clicks, 0);
    Run(0.26);
    // The same point as before, so only the lock explains the tap that was lost.
    ui->Input().TapAt({450, 800});
    EXPECT_EQ(clicks, 1);
}

TEST(TouchLockAcrossScenes, ANewLockStartsOpenEvenIfTheLastOneWasLeftClosed) {
    engine::HeadlessPlatform platform;
    engine::EngineOptions options;
    options.loadPhrases = false;
    engine::Engine engine(platform, std::move(options));
    // The flag is static and outlives its manager, so a new one has to open it itself.
    InputManager::isTouchAvailable = false;  // closed by a manager of an earlier scene
    engine.RegisterScene("Again", [](engine::Scene& scene) { scene.CreateObjectWith<InputManager>("Managers"); });
    engine.Scenes().LoadSceneNow("Again");
    EXPECT_TRUE(InputManager::isTouchAvailable);
}
