// The offline advertising SDK: its settings, when and on which thread it reports, and its test
// adverts on screen.
#include <atomic>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/Text.h"
#include "tests/engine/ads/SimulatorFixture.h"

using engine::ads::AdError;
using engine::ads::AdsLayer;
using engine::ads::AdsSimulator;
using engine::ads::InterstitialAd;
using engine::ads::RewardedAd;
using engine::ads::SimulatorSettings;

TEST(AdsSimulatorSettings, KeysChangeOnlyWhenTheWholeListIsValid) {
    // Each row gives the key list, whether Apply() accepts it, and the five settings expected
    // afterwards. A refused row expects the untouched defaults, such as 0.3 for the latency and 5
    // for the reward.
    struct Case {
        const char* keys;
        bool ok;
        bool initOk, fill, showOk;
        double latency, rewardAfter;
    };
    // The accepted rows also fix the syntax: spaces around a key or its value are ignored, and a
    // trailing comma is allowed.
    const Case cases[] = {
        {"", true, true, true, true, 0.3, 5},
        {"init=never,fill=0,show=fail,latency=1.5,reward-after=2", true, false, false, false, 1.5, 2},
        {" fill = 0 , latency=0 ", true, true, false, true, 0, 5},
        {"fill=1,", true, true, true, true, 0.3, 5},
        // Refused: the earlier good keys of the same list do not apply either.
        {"fill=0,fill=2", false, true, true, true, 0.3, 5},
        {"latency=-1", false, true, true, true, 0.3, 5},
        {"latency=soon", false, true, true, true, 0.3, 5},
        {"reward-after=1e9", false, true, true, true, 0.3, 5},
        {"show=maybe", false, true, true, true, 0.3, 5},
        {"init=later", false, true, true, true, 0.3, 5},
        {"colour=red", false, true, true, true, 0.3, 5},
        {"fill", false, true, true, true, 0.3, 5},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a refused list has to leave the defaults and not the
        // values of an earlier row.
        SimulatorSettings s;
        // Apply() answers with an empty string on success and with the reason otherwise.
        std::string error = s.Apply(c.keys);
        EXPECT_EQ(error.empty(), c.ok) << c.keys << ": " << error;
        EXPECT_EQ(s.initOk, c.initOk) << c.keys;
        EXPECT_EQ(s.fill, c.fill) << c.keys;
        EXPECT_EQ(s.showOk, c.showOk) << c.keys;
        EXPECT_DOUBLE_EQ(s.latency, c.latency) << c.keys;
        EXPECT_DOUBLE_EQ(s.rewardAfter, c.rewardAfter) << c.keys;
    }
}

// Gives each test a simulator of its own on the fixture's engine, and helpers that turn the
// callback-style loads into plain return values.
class AdsSimulatorTest : public SimulatorFixture {
protected:
    // The base class is constructed first, so the engine and the callback thread exist before the
    // simulator takes them, and they are still there when it is destroyed.
    std::unique_ptr<AdsSimulator> sim =
        std::make_unique<AdsSimulator>(engine, engine::ads::SimulatorSettings{}, &callbackThread);

    // Runs frames until the load has had its latency and one frame more, then returns the advert,
    // or null if none came. The callback writes to a local by reference, so it has to run before
    // this returns.
    std::shared_ptr<InterstitialAd> LoadInterstitial() {
        std::shared_ptr<InterstitialAd> got;
        sim->LoadInterstitialAd("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { got = ad; });
        Wait(sim->Settings().latency + kFrame);
        return got;
    }
    // The same for a rewarded advert. The latency is read from the current settings, so the wait
    // follows whatever a test applied beforehand.
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> got;
        sim->LoadRewardedAd("unit", {}, [&](std::shared_ptr<RewardedAd> ad, const AdError*) { got = ad; });
        Wait(sim->Settings().latency + kFrame);
        return got;
    }
};

TEST_F(AdsSimulatorTest, InitialisationIsReportedFromItsOwnThreadATenthOfASecondAfterTheCall) {
    Wait(0.5);  // counted from the call, not from the start of the run
    // Atomic because the callback writes them on the callback thread while the test reads them on
    // its own.
    std::atomic<int> calls{0};
    std::atomic<bool> onMain{true};
    std::thread::id thread;
    double calledAt = engine.Time().realtimeSinceStartup;
    double reportedAt = -1;
    sim->Initialize([&](const engine::ads::InitializationStatus&) {
        onMain = engine::IsMainThread();
        thread = std::this_thread::get_id();
        reportedAt = engine.Time().realtimeSinceStartup;
        // Counted last: once the loop sees a non-zero count, the plain variables written above it
        // are visible to the test thread as well.
        ++calls;
    });
    while (calls == 0 && engine.Time().realtimeSinceStartup < calledAt + 1) Frame();
    // The loop stops at the report or after one second, so a report that never comes fails here
    // instead of hanging the run.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(thread, callbackThread.Id());
    // The small tolerance covers floating-point rounding. The report may come up to one frame
    // late, since time is only looked at frame by frame.
    EXPECT_GE(reportedAt, calledAt + AdsSimulator::kInitDelay - 1e-9);
    EXPECT_LT(reportedAt, calledAt + AdsSimulator::kInitDelay + kFrame);
    // A further second shows that the report is not repeated.
    Wait(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsSimulatorTest, AnSdkThatNeverInitialisesReportsOnceItIsToldToAgain) {
    sim->Apply("init=never");
    std::atomic<int> calls{0};
    sim->Initialize([&](const engine::ads::InitializationStatus&) { ++calls; });
    Wait(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sim->IsAnimating()) << "nothing due keeps no frames coming";
    // The first Initialize() is still pending. Changing the setting is enough to have it reported
    // in the next frame, with no second call.
    sim->Apply("init=ok");
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsSimulatorTest, LoadsTakeTheirLatencyInRealTimeAndFailWithNoFill) {
    struct Case {
        const char* keys;
        double latency;
        bool fill;
    };
    // Every row names both keys, so no case depends on what the one before it applied.
    const Case cases[] = {{"fill=1,latency=0.3", 0.3, true},
                          {"fill=0,latency=0.3", 0.3, false},
                          {"fill=1,latency=0", 0, true},
                          {"fill=1,latency=1", 1, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(sim->Apply(c.keys), "");
        engine.Time().timeScale = 0;  // game time stands still; the load does not care
        double start = engine.Time().realtimeSinceStartup;
        // Empty until the callback runs, which tells a load that never reported from one that
        // reported no advert.
        std::optional<double> doneAt;
        std::shared_ptr<InterstitialAd> ad;
        std::string error;
        sim->LoadInterstitialAd("unit", {}, [&](std::shared_ptr<InterstitialAd> a, const AdError* e) {
            doneAt = engine.Time().realtimeSinceStartup;
            ad = a;
            if (e) error = e->GetMessage();
        });
        Wait(c.latency + 0.2);
        ASSERT_TRUE(doneAt) << c.keys;
        // With a latency of 0.3 the report must fall between 0.3 seconds after the call and two
        // frames beyond that. A load counted in game time would never finish here, because the
        // time scale is 0.
        EXPECT_GE(*doneAt, start + c.latency - 1e-9) << c.keys;
        EXPECT_LT(*doneAt, start + c.latency + 2 * kFrame) << c.keys;
        EXPECT_EQ(ad != nullptr, c.fill) << c.keys;
        EXPECT_EQ(error, c.fill ? "" : "No fill") << c.keys;
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
            // The response info must carry the ad unit id that was passed to the load.
            EXPECT_NE(ad->GetResponseInfo().ToString().find("unit"), std::string::npos);
        }
    }
    engine.Time().timeScale = 1;
}

TEST_F(AdsSimulatorTest, AnInterstitialCoversTheScreenUntilItsCloseButtonIsTapped) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    int opened = 0, closed = 0, failed = 0;
    ad->OnAdFullScreenContentOpened.Subscribe(nullptr, [&] { ++opened; });
    ad->OnAdFullScreenContentClosed.Subscribe(nullptr, [&] { ++closed; });
    ad->OnAdFullScreenContentFailed.Subscribe(nullptr, [&](const AdError&) { ++failed; });
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));

    ad->Show();
    Frame();
    EXPECT_TRUE(Active(AdsLayer::kInterstitial));
    EXPECT_TRUE(sim->ShowingFullScreen());
    // Showing uses the advert up straight away, not when it is closed.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Find(AdsLayer::kInterstitial)->FindDescendant("txtTestAd")->GetComponent<engine::Text>()->text,
              "TEST AD");

    Tap(AdsLayer::kCloseButton, AdsLayer::kInterstitial);  // at once: no wait before closing
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_FALSE(sim->ShowingFullScreen());

    ad->Show();  // spent: a second show fails, a frame later
    // The failure is not raised from inside Show(), so a caller never gets the event before Show()
    // has returned.
    EXPECT_EQ(failed, 0);
    Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsSimulatorTest, AFailingShowReportsAFrameLaterAndShowsNothing) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    // Applied after the load: the outcome of a show is decided when Show() is called, not when the
    // advert is loaded.
    sim->Apply("show=fail");
    std::string error;
    int closed = 0;
    ad->OnAdFullScreenContentFailed.Subscribe(nullptr, [&](const AdError& e) { error = e.GetMessage(); });
    ad->OnAdFullScreenContentClosed.Subscribe(nullptr, [&] { ++closed; });
    ad->Show();
    EXPECT_EQ(error, "");
    Frame();
    EXPECT_NE(error, "");
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    // A failed show uses the advert up too, and it sends no closed event. Code that waits for the
    // end of an advert has to listen for both events.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(closed, 0);
}

TEST_F(AdsSimulatorTest, ARewardedVideoCountsDownInRealTimeAndRewardsOnlyWhenPlayedLongEnough) {
    struct Case {
        double rewardAfter;
        double closeAfter;
        bool rewarded;
    };
    // Closing after 2 of 5 seconds earns nothing, 5.1 of 5 earns the reward, and with 0 the single
    // frame before the tap is enough.
    const Case cases[] = {{5, 2, false}, {5, 5.1, true}, {1, 3, true}, {0, 0, true}};
    for (const Case& c : cases) {
        // std::to_string writes six decimals, so the simulator gets "reward-after=5.000000".
        sim->Apply("reward-after=" + std::to_string(c.rewardAfter));
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        std::vector<std::string> order;
        ad->OnAdFullScreenContentClosed.Subscribe(nullptr, [&] { order.push_back("closed"); });
        engine.Time().timeScale = 0;  // as the game sets it while the video plays
        ad->Show([&](const engine::ads::Reward&) { order.push_back("reward"); });
        Frame();
        EXPECT_TRUE(Active(AdsLayer::kRewarded));
        auto* countdown = AdsLayer::RewardedCountdown(scene);
        // With 0 the reward is due at once, so there is no countdown to check. Otherwise the
        // seconds left are rounded up: one frame into 5 seconds the text still says 5.
        if (c.rewardAfter >= 1) {
            EXPECT_EQ(countdown->text, "Reward in " + std::to_string(int(c.rewardAfter)) + " s");
        }
        Wait(c.closeAfter);
        Tap(AdsLayer::kCloseButton, AdsLayer::kRewarded);
        // The order matters as well as the events: the reward has to arrive before the closed
        // event.
        std::vector<std::string> want =
            c.rewarded ? std::vector<std::string>{"reward", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(order, want) << c.rewardAfter << " / " << c.closeAfter;
        EXPECT_FALSE(Active(AdsLayer::kRewarded));
        engine.Time().timeScale = 1;
    }
}

TEST_F(AdsSimulatorTest, TheRewardArrivesWhileTheVideoIsStillOnScreen) {
    sim->Apply("reward-after=1");
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const engine::ads::Reward&) { ++rewards; });
    Wait(0.5);
    // Half a second is left, and it is shown rounded up as 1.
    EXPECT_EQ(AdsLayer::RewardedCountdown(scene)->text, "Reward in 1 s");
    EXPECT_EQ(rewards, 0);
    // Now 1.05 seconds have been played, just past the 1 second needed.
    Wait(0.55);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Active(AdsLayer::kRewarded));
    EXPECT_EQ(AdsLayer::RewardedCountdown(scene)->text, "Reward earned: close the video");
    // Closing after the reward must not pay it a second time.
    Tap(AdsLayer::kCloseButton, AdsLayer::kRewarded);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsSimulatorTest, TheBannerReportsItsHeightAtOnceAndShowsItsAdvertOnceLoaded) {
    auto size = sim->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(engine::ads::AdSize::kFullWidth);
    // The full width is 1080 pixels at 3 pixels to a unit, which makes 360 units.
    EXPECT_EQ(size.width, 360);
    EXPECT_EQ(size.height, 56);
    for (bool fill : {true, false}) {
        sim->Apply(fill ? "fill=1" : "fill=0");
        auto banner = sim->CreateBannerView("unit", size, engine::ads::AdPosition::BOTTOM);
        EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 168);  // 56 units of 3 pixels on a 1080-pixel screen
        banner->LoadAd({});
        banner->Show();
        Frame();
        engine::SceneObject* strip = Find(AdsLayer::kBanner);
        EXPECT_TRUE(strip->ActiveInHierarchy());
        // The strip's own height times 1.2 must give the same 168 pixels, so it is 140 here.
        EXPECT_FLOAT_EQ(strip->GetComponent<engine::RectTransform>()->Size().y * 1.2f, 168);
        EXPECT_FALSE(strip->Find("txtTestAd")->IsShown());
        // Longer than the default latency of 0.3. Without a fill the advert stays hidden, yet
        // Show() still brings up the empty strip.
        Wait(0.4);
        EXPECT_EQ(strip->Find("txtTestAd")->IsShown(), fill);
        banner->Hide();
        EXPECT_FALSE(strip->ActiveInHierarchy());
        banner->Show();
        EXPECT_TRUE(strip->ActiveInHierarchy());
        // Unlike Hide(), this is final: a later Show() does nothing. The second pass of the loop
        // needs a new banner for that reason.
        banner->Destroy();
        EXPECT_FALSE(strip->ActiveInHierarchy());
        banner->Show();
        EXPECT_FALSE(strip->ActiveInHierarchy());
    }
}

TEST_F(AdsSimulatorTest, TheCloseButtonWorksWhileTheGameHasSwitchedItsInputOff) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe(nullptr, [&] { ++closed; });
    ad->Show();
    Frame();
    ui.Input().SetEnabled(false);  // the game's touch lock was closed when the advert came
    Tap(AdsLayer::kCloseButton, AdsLayer::kInterstitial);
    EXPECT_EQ(closed, 1);
    ui.Input().SetEnabled(true);
}

TEST_F(AdsSimulatorTest, TheLayerOutlivesASceneChangeAboveTheGamesCanvas) {
    // Stands in for a game scene whose canvas has a sort order of 100, which the advert layer has
    // to beat.
    engine.RegisterScene("A", [](engine::Scene& s) {
        engine::SceneObject* c = s.CreateObject("Canvas");
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::Canvas>()->sortOrder = 100;
    });
    engine.Scenes().LoadSceneNow("A");
    engine::SceneObject* layer = Find(AdsLayer::kLayerName);
    ASSERT_NE(layer, nullptr);
    // Objects under the persistent root are not part of the loaded scene, so loading another one
    // leaves them alone.
    EXPECT_EQ(layer->Parent(), &scene.PersistentRoot());
    EXPECT_GT(layer->GetComponent<engine::Canvas>()->sortOrder, 100);
    engine.Scenes().LoadSceneNow("A");
    // The same pointer after a second load shows that the layer was kept, not built anew.
    EXPECT_EQ(Find(AdsLayer::kLayerName), layer);
    EXPECT_NE(Find(AdsLayer::kBanner), nullptr);
}
