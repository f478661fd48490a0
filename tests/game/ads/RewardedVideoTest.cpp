// The rewarded video button: its states, the finished event, the reward, failures and the time
// scale while the video plays.
#include "tests/game/ads/AdsFixture.h"

using adstest::AdsFixture;
using engine::LogLevel;
using engine::ads::AdsLayer;

namespace {

/// The widgets as one state of the button leaves them.
struct Widgets {
    // One flag per widget, so a single comparison checks the whole button and catches a spinner or
    // message left over from an earlier state.
    bool interactable, content, spinner, message;
    std::string text;  // of the message line, when shown
    bool operator==(const Widgets&) const = default;
};
// Lets the test framework print readable values when a comparison fails. It has to stay in the
// namespace of Widgets to be found there.
std::ostream& operator<<(std::ostream& os, const Widgets& w) {
    return os << "{interactable " << w.interactable << ", content " << w.content << ", spinner " << w.spinner
              << ", message " << w.message << " \"" << w.text << "\"}";
}

const Widgets kReady{true, true, false, false, ""};
const Widgets kRequesting{false, false, true, false, ""};
// After a failure the spinner stays on beside the message and the content stays hidden. Only
// showing the screen again brings back kReady.
const Widgets kFailed{false, false, true, true, "Error"};
const Widgets kClosedEarly{true, true, false, true, "Video closed early"};

class RewardedVideoTest : public AdsFixture {
protected:
    Widgets State() {
        bool message = video->errorText->Owner().IsShown();
        // The text is read only while the message line is shown. Old text in a hidden line would
        // otherwise make the state differ from kReady.
        return {video->btnVideo->interactable, video->btnContent->IsShown(), video->spinWheel->IsShown(), message,
                message ? video->errorText->text : ""};
    }
    // Opens the touch lock first, so that a lock still held from an earlier step cannot swallow
    // the tap. What the tap does then depends on the button alone.
    void TapVideo() {
        InputManager::Instance()->EnableTouch();
        Tap(Find("btnVideo"));
    }
    /// Taps the button and waits until the video is on screen.
    void StartVideo() {
        TapVideo();
        // The wait grows with the configured latency, so it also fits cases that set their own.
        // The extra time covers the steps between a finished load and the video on screen.
        Wait(ads->Settings().latency + 0.1 + 2 * kFrame);
    }
    /// Shows the panel again (the player reopens the screen).
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
};

}  // namespace

TEST_F(RewardedVideoTest, AWatchedOrClosedVideoEndsWithTheEventATenthLaterAndTheButtonReady) {
    struct Case {
        const char* keys;
        // Measured in real time because the game's time scale is 0 while the video plays.
        double playFor;  // real seconds before the close tap
        bool rewarded;
        Widgets after;
    };
    // The reward depends on playFor reaching reward-after: 2 s of 5 closes early, 5.1 s of 5 and 1
    // s of 0.5 earn it. The last case also loads without latency.
    const Case cases[] = {
        {"reward-after=5", 2, false, kClosedEarly},
        {"reward-after=5", 5.1, true, kReady},
        {"reward-after=0.5,latency=0", 1, true, kReady},
    };
    for (const Case& c : cases) {
        // The keys must be set before Load, which builds the scene with them.
        adsKeys = c.keys;
        Load();
        WaitForInterstitial();
        EXPECT_EQ(State(), kReady);
        TapVideo();
        EXPECT_EQ(State(), kRequesting);
        Wait(ads->Settings().latency + 0.1 + 2 * kFrame);
        ASSERT_TRUE(Active(AdsLayer::kRewarded)) << c.keys;
        EXPECT_EQ(TimeScale(), 0);
        // The button keeps its requesting look for as long as the video plays and changes only
        // after the close.
        EXPECT_EQ(State(), kRequesting);
        EXPECT_EQ(Logged(LogLevel::INFO, "Rewarded ad loaded with response : "), 1u);
        EXPECT_EQ(Logged(LogLevel::INFO, "HandleRewardedAdLoaded event received"), 1u);

        Wait(c.playFor);
        // Read before the close, so the later difference is exactly what this video paid.
        int coins = wallet->GetCoinBalance();
        TapCloseAd(AdsLayer::kRewarded);
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_TRUE(finished.empty()) << "the event comes 0.1 s after the close";
        Wait(0.12);
        // Comparing the whole list also proves that the event came once and not twice.
        EXPECT_EQ(finished, std::vector<bool>{c.rewarded}) << c.keys << " " << c.playFor;
        EXPECT_EQ(State(), c.after) << c.keys << " " << c.playFor;
        EXPECT_EQ(wallet->GetCoinBalance(), coins + (c.rewarded ? wallet->watchVideoRewardCoins : 0));
        // The recorded events and log lines would otherwise count towards the next case. TearDown
        // and SetUp then give it a new scene, and the final SetUp pairs with the framework's own
        // TearDown.
        finished.clear();
        log.Clear();
        TearDown();
        SetUp();
    }
}

// The first video plays 1.1 s of the required 1 s and earns its reward. The second is closed at
// once and must report false, so an earned reward may not carry over from one show to the next.
TEST_F(RewardedVideoTest, TwoVideosOnOneShowReportOnlyTheirOwnReward) {
    adsKeys = "reward-after=1";
    Load();
    WaitForInterstitial();
    StartVideo();
    Wait(1.1);
    TapCloseAd(AdsLayer::kRewarded);
    Wait(0.12);
    ASSERT_EQ(State(), kReady);
    StartVideo();  // the spent advert cannot show again: a new one is loaded
    ASSERT_TRUE(Active(AdsLayer::kRewarded));
    TapCloseAd(AdsLayer::kRewarded);
    Wait(0.12);
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
    EXPECT_EQ(State(), kClosedEarly);
    EXPECT_EQ(ads->LoadsRequested(), 3);  // the interstitial and two videos
}

TEST_F(RewardedVideoTest, AFailureLeavesTheButtonDisabledUntilTheScreenIsShownAgain) {
    struct Case {
        const char* keys;
        const char* logged;  // an error line, or null
    };
    // "fill=0" fails while loading and logs an error. "show=fail" fails only when the video should
    // appear, so it has no load error to look for. Both must end in the same button state with
    // time running.
    const Case cases[] = {
        {"fill=0", "Rewarded ad failed to load an ad with error : No fill"},
        {"show=fail", nullptr},
    };
    for (const Case& c : cases) {
        adsKeys = c.keys;
        Load();
        WaitForInterstitial();
        TapVideo();
        Wait(ads->Settings().latency + 0.1 + 2 * kFrame);
        EXPECT_FALSE(Active(AdsLayer::kRewarded)) << c.keys;
        EXPECT_EQ(TimeScale(), 1) << c.keys;
        EXPECT_EQ(State(), kFailed) << c.keys;
        if (c.logged) {
            EXPECT_EQ(Logged(LogLevel::ERROR, c.logged), 1u);
        }
        // Taken after the first failure, so that neither the second tap nor the 2 s that follow
        // may add a load.
        int loads = ads->LoadsRequested();
        TapVideo();  // a disabled button takes the tap and does nothing
        Wait(2);
        EXPECT_EQ(State(), kFailed) << c.keys;
        EXPECT_EQ(ads->LoadsRequested(), loads) << "no retry";
        EXPECT_TRUE(finished.empty()) << "listeners are not told";
        Reopen();
        EXPECT_EQ(State(), kReady) << c.keys;
        log.Clear();
        TearDown();
        SetUp();
    }
}

// The outcome is settled when the delayed event fires and not at the close. A reward arriving in
// between turns an early close into a completed video, so the button ends in kReady and not in
// kClosedEarly.
TEST_F(RewardedVideoTest, ARewardReportedJustAfterTheCloseStillCounts) {
    Load();
    WaitForInterstitial();
    StartVideo();
    TapCloseAd(AdsLayer::kRewarded);
    video->HandleUserEarnedReward();  // a late report from the SDK, within the 0.1 s
    Wait(0.12);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(State(), kReady);
}

TEST_F(RewardedVideoTest, HidingTheButtonWhileTheVideoPlaysRestoresTimeAndTellsNobody) {
    Load();
    WaitForInterstitial();
    StartVideo();
    ASSERT_EQ(TimeScale(), 0);
    // Hiding the button during playback must restore the time scale at once, without waiting for
    // the close; otherwise the game would stay frozen behind the video.
    panel->SetActive(false);
    EXPECT_EQ(TimeScale(), 1);
    TapCloseAd(AdsLayer::kRewarded);
    Wait(0.2);
    EXPECT_TRUE(finished.empty());
    panel->SetActive(true);
    EXPECT_EQ(State(), kReady);
    // The button must also let go of the advert, so that a later tap does not find the old one.
    EXPECT_EQ(video->HeldAd(), nullptr);
}

// Differs from the test before in when the button is hidden: here it happens before the video
// appears. The video still shows, and its end must reach the listeners and the wallet although the
// button is inactive.
TEST_F(RewardedVideoTest, AVideoWhoseButtonWasHiddenWhileItLoadedStillReportsItsEnd) {
    struct Case {
        double playFor;
        bool rewarded;
    };
    for (const Case& c : {Case{1.1, true}, Case{0.3, false}}) {
        adsKeys = "reward-after=1,latency=1";
        Load();
        WaitForInterstitial();
        int coins = wallet->GetCoinBalance();
        TapVideo();
        // Hides the panel 0.3 s into a load of 1 s. The further second brings the total to 1.3 s,
        // by which time the video is on screen.
        Wait(0.3);
        panel->SetActive(false);  // the popup closed while the video loads
        Wait(1);
        ASSERT_TRUE(Active(AdsLayer::kRewarded)) << c.playFor;
        Wait(c.playFor);
        TapCloseAd(AdsLayer::kRewarded);
        EXPECT_EQ(TimeScale(), 1);
        Wait(0.12);
        EXPECT_EQ(finished, std::vector<bool>{c.rewarded}) << c.playFor;
        EXPECT_EQ(wallet->GetCoinBalance(), coins + (c.rewarded ? wallet->watchVideoRewardCoins : 0));
        // The delayed event has to run without the button being active, and no "not started"
        // warning may be logged on the way.
        EXPECT_EQ(Logged(LogLevel::WARNING, "not started"), 0u);
        panel->SetActive(true);
        // Ready even for the video closed after 0.3 s: showing the panel again clears the state,
        // so no "Video closed early" message is left.
        EXPECT_EQ(State(), kReady);
        finished.clear();
        log.Clear();
        TearDown();
        SetUp();
    }
}
