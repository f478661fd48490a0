// The banner and the interstitial: start-up, the ad-free switch, the show-close cycle, failures,
// and the time scale around each advert.
#include "tests/game/ads/AdsFixture.h"

using adstest::AdsFixture;
using engine::LogLevel;
using engine::ads::AdsLayer;

namespace {
// Drives the advert managers through the offline simulator and checks them from outside: which
// advert layers are active, how many loads were requested, what heights were announced, what was
// logged and what the time scale is. Each test sets simulator keys if it needs them, calls Load,
// waits for initialisation or for the first interstitial, and then acts. Waits are in real time
// and end on whole frames of a sixtieth of a second, so the timing checks leave a margin of a
// frame or so on either side of a delay.
constexpr float kBannerPixels = 168;  // the simulator's adaptive banner on a 1080-pixel-wide screen
// Logged when the manager is told that the interstitial is over, so counting this line shows when,
// and how often, that notice came.
constexpr const char* kFinishedLine = "AdManager: interstitial finished";
}  // namespace

TEST_F(AdsFixture, StartUpHandsTheInitialisationToTheMainThreadThenMakesTheBannerAndLoadsAnInterstitial) {
    Load();
    EXPECT_FALSE(base->HasBannerView());
    // Steps stop as soon as a report is queued, leaving it undelivered for the checks below. The
    // cap of 60 frames, one second, turns a report that never comes into a failed assertion
    // instead of an endless loop.
    EXPECT_FALSE(adManager->isInterstitialAvailable());
    // The SDK reports from its own thread: the report waits in the main-thread queue, and the
    // game has not been touched when it does.
    int frames = 0;
    while (engine::MainThreadQueueEmpty() && frames++ < 60) Frame();
    ASSERT_FALSE(engine::MainThreadQueueEmpty());
    EXPECT_FALSE(base->HasBannerView());
    EXPECT_EQ(ads->LoadsRequested(), 0);
    EXPECT_TRUE(heights.empty());

    // This one frame drains the queue; the banner and the first load request both follow from it.
    Frame();
    EXPECT_TRUE(base->HasBannerView());
    EXPECT_FLOAT_EQ(base->bannerHeight, kBannerPixels);
    EXPECT_FLOAT_EQ(base->GetBannerHeigth(), kBannerPixels);
    EXPECT_EQ(heights, std::vector<float>{kBannerPixels});
    EXPECT_TRUE(Active(AdsLayer::kBanner));
    EXPECT_EQ(ads->LoadsRequested(), 1);
    EXPECT_FALSE(adManager->isInterstitialAvailable()) << "still loading";

    Wait(ads->Settings().latency + kFrame);
    EXPECT_TRUE(adManager->isInterstitialAvailable());
    EXPECT_EQ(Logged(LogLevel::INFO, "Interstitial ad loaded with response : "), 1u);
}

TEST_F(AdsFixture, ALevelCompletedBeforeInitialisationFindsNoInterstitialAndShowsNone) {
    Load();
    EXPECT_FALSE(adManager->isInterstitialAvailable());
    adManager->ShowInterstitial();
    Wait(0.05);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(ads->LoadsRequested(), 0) << "no interstitial requested before the SDK is up";
}

TEST_F(AdsFixture, TheAdFreeSwitchHidesTheBannerAndStopsInterstitials) {
    struct Case {
        bool beforeInit;
        std::vector<float> heights;
    };
    // Switched off before initialisation, the game hears a single height of 0. Switched off
    // afterwards, it hears 168 for the banner and then 0 for its removal.
    const Case cases[] = {{true, {0}}, {false, {kBannerPixels, 0}}};
    for (const Case& c : cases) {
        // The fixture's vector outlives the TearDown and SetUp at the end of the loop, so heights
        // from the previous case are cleared by hand.
        heights.clear();
        Load();
        if (c.beforeInit) adManager->SetAdFree();
        WaitForInterstitial();
        if (!c.beforeInit) {
            ASSERT_TRUE(Active(AdsLayer::kBanner));
            adManager->SetAdFree();
        }
        EXPECT_FALSE(adManager->isAdsAllowed());
        // After initialisation the switch hides the banner but keeps its view, so the second case
        // still has one.
        EXPECT_EQ(base->HasBannerView(), !c.beforeInit) << "no banner is ever made once ad-free";
        EXPECT_FALSE(Active(AdsLayer::kBanner));
        EXPECT_EQ(base->bannerHeight, 0);
        EXPECT_EQ(heights, c.heights);

        EXPECT_TRUE(adManager->isInterstitialAvailable()) << "one is still loaded";
        adManager->ShowInterstitial();
        Wait(0.5);
        EXPECT_FALSE(Active(AdsLayer::kInterstitial));
        EXPECT_EQ(TimeScale(), 1);
        // Gives the next case a fresh engine and simulator. The order leaves the fixture set up
        // after the last case too, which is the state the framework's own TearDown expects.
        TearDown();
        SetUp();
    }
}

TEST_F(AdsFixture, ShowingTheBannerAfterHidingItLeavesItsHeightAtZero) {
    Load();
    WaitForInit();
    base->HideBanner();
    EXPECT_FALSE(Active(AdsLayer::kBanner));
    // Showing makes the layer active again but announces no height, so the list still ends with
    // the 0 from hiding.
    base->ShowBanner();
    EXPECT_TRUE(Active(AdsLayer::kBanner));
    EXPECT_EQ(base->bannerHeight, 0);
    EXPECT_EQ(heights, (std::vector<float>{kBannerPixels, 0}));
}

TEST_F(AdsFixture, AClosedInterstitialRestoresTimeRequestsTheNextAndNotifiesATenthLater) {
    Load();
    WaitForInterstitial();
    ASSERT_TRUE(adManager->isInterstitialAvailable());
    adManager->ShowInterstitial();
    Wait(0.05);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial)) << "shown 0.1 s after the request";
    // The first wait takes 3 frames and this one 4, so 7 frames, about 0.117 s, have passed since
    // the request.
    Wait(0.06);
    ASSERT_TRUE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(TimeScale(), 0);

    double gameTime = engine->Time().time;
    // Wait counts real time; a loop on game time would never end here, with the time scale at 0.
    Wait(2);
    EXPECT_EQ(engine->Time().time, gameTime) << "game time stands still under the advert";
    EXPECT_EQ(TimeScale(), 0);

    int loads = ads->LoadsRequested();
    TapCloseAd(AdsLayer::kInterstitial);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(ads->LoadsRequested(), loads + 1) << "the next one is requested at once";
    EXPECT_EQ(base->HeldInterstitial(), nullptr);
    EXPECT_EQ(Logged(LogLevel::DEBUG, kFinishedLine), 0u);
    // This wait rounds up to 5 frames, about 0.083 s after the closing tap, and the next adds 3
    // for about 0.133 s. The notice must fall between the two.
    Wait(0.08);
    EXPECT_EQ(Logged(LogLevel::DEBUG, kFinishedLine), 0u);
    Wait(0.04);
    EXPECT_EQ(Logged(LogLevel::DEBUG, kFinishedLine), 1u);

    Wait(ads->Settings().latency);
    EXPECT_TRUE(adManager->isInterstitialAvailable());
}

TEST_F(AdsFixture, AFailedLoadIsLoggedAndNotRetried) {
    // Has to be set before Load, which reads the keys when it makes the simulator.
    adsKeys = "fill=0";
    Load();
    WaitForInterstitial();
    EXPECT_EQ(Logged(LogLevel::ERROR, "interstitial ad failed to load an ad with error : No fill"), 1u);
    EXPECT_FALSE(adManager->isInterstitialAvailable());
    adManager->ShowInterstitial();  // nothing held: the delayed call runs and does nothing
    Wait(0.2);
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(TimeScale(), 1);
    // With adverts available again, five idle seconds would expose a retry: the request count must
    // stay at the one from start-up.
    ads->Apply("fill=1");
    Wait(5);
    EXPECT_EQ(ads->LoadsRequested(), 1);
    EXPECT_FALSE(adManager->isInterstitialAvailable());
    base->RequestInterstitial();  // the only other way to a new one
    Wait(ads->Settings().latency + kFrame);
    EXPECT_TRUE(adManager->isInterstitialAvailable());
}

TEST_F(AdsFixture, AnInterstitialThatFailsToShowIsHandledAsAClosedOne) {
    Load();
    WaitForInterstitial();
    // Applied after the load has finished, so an interstitial is held and the failure comes from
    // showing it.
    ads->Apply("show=fail");
    int loads = ads->LoadsRequested();
    adManager->ShowInterstitial();
    Wait(0.1);
    Frame();
    EXPECT_FALSE(Active(AdsLayer::kInterstitial));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(ads->LoadsRequested(), loads + 1);
    // Rounds up to 8 frames, about 0.133 s, enough for the delayed notice that also follows a
    // normal close.
    Wait(0.12);
    EXPECT_EQ(Logged(LogLevel::DEBUG, kFinishedLine), 1u);
}
