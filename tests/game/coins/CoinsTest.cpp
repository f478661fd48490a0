// The coin wallet, the counting counter and the get-more-coins popup.
#include <climits>

#include "engine/ui/Image.h"
#include "game/coins/CoinBalance.h"
#include "game/coins/GetMoreCoins.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/InputPanel.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/coins/EconomyFixture.h"

#if __has_include("game/ads/RewardedVideo.h")
#include "game/ads/RewardedVideo.h"
// Set only when the rewarded video header exists, so these tests also build without it. The test
// that raises the real video event depends on it.
#define COINS_TEST_HAS_REWARDED_VIDEO 1
#endif

namespace {

using economytest::EconomyFixture;

class Wallet : public EconomyFixture {
protected:
    std::vector<int> raised;
    // Call it after Load, which sets `managers`, the owner of the subscription. Changes made
    // before the call are not recorded. Tests that reload the scene expect one entry per change,
    // so they count on the old subscription ending with its scene.
    void Watch() {
        CurrencyManager::OnCoinBalanceUpdated.Subscribe(managers, [this](int b) { raised.push_back(b); });
    }
};

TEST_F(Wallet, StartsAtTheInitialBalanceAndReadsANegativeStoredBalanceAsZero) {
    Load();
    EXPECT_EQ(wallet->GetCoinBalance(), 100);
    // Reading the initial balance must not write it: the key appears only once the balance
    // changes.
    EXPECT_FALSE(engine->Store().HasKey("coinBalance"));

    TearDown();
    SetUp();
    // Set after SetUp and before Load, so that the wallet finds the value when the scene is built.
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", -40); };
    // The capture has to exist before Load, because the warning is logged while the wallet reads
    // its stored balance.
    engine::LogCapture log;
    Load();
    EXPECT_EQ(wallet->GetCoinBalance(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "below zero"), 1u);
}

TEST_F(Wallet, DeductsOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance, price;
        bool taken;
        int after;
    };
    // The border lies at the exact balance: 50 pays a price of 50 and leaves 0, while 51 is
    // refused and leaves 50. A refused payment changes neither balance nor store and raises no
    // event.
    for (Case c : {Case{50, 50, true, 0}, Case{50, 49, true, 1}, Case{50, 51, false, 50}, Case{50, 100, false, 50}}) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.price);
        TearDown();
        SetUp();
        presetStore = [&](engine::SettingsStore& s) { s.SetInt("coinBalance", c.balance); };
        Load();
        // The list belongs to the fixture, which lives through all the cases, so each one has to
        // start with it empty.
        raised.clear();
        Watch();
        EXPECT_EQ(wallet->deductBalance(c.price), c.taken);
        EXPECT_EQ(wallet->GetCoinBalance(), c.after);
        // The default of -1 tells a missing key from a stored 0, which is the expected value in
        // the first case.
        EXPECT_EQ(engine->Store().GetInt("coinBalance", -1), c.after);
        EXPECT_EQ(raised, c.taken ? std::vector<int>{c.after} : std::vector<int>{});
    }
}

TEST_F(Wallet, AddsStoresRaisesAndSaturatesAtTheTopOfTheRange) {
    Load();
    Watch();
    wallet->AddCoinBalance(10);
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), 110);

    engine::LogCapture log;
    // The balance is 110 here, so a plain int addition would overflow. The wallet stops at INT_MAX
    // instead, and the store and the event carry the same capped value.
    wallet->AddCoinBalance(INT_MAX);
    EXPECT_EQ(wallet->GetCoinBalance(), INT_MAX);
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), INT_MAX);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "capped"), 1u);
    EXPECT_EQ(raised, (std::vector<int>{110, INT_MAX}));
}

// A saved reward goes into the store at once but joins the visible balance only when paid. Until
// then the store is ahead by the unpaid amount: 110 stored against 100 shown.
TEST_F(Wallet, ASavedRewardIsStoredAtOnceAndShownWhenPaid) {
    Load();
    Watch();
    wallet->SaveReward(10);
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), 110) << "a kill now keeps the reward";
    EXPECT_EQ(wallet->GetCoinBalance(), 100);
    EXPECT_TRUE(raised.empty());

    // Spent before it shows: the store keeps the reward on top.
    ASSERT_TRUE(wallet->deductBalance(50));
    // The price comes off both sides: the visible balance falls from 100 to 50, and the store
    // holds those 50 plus the 10 still to be paid.
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), 60);

    // Only the visible balance moves, from 50 to 60. The store already contained the reward, so
    // adding it there again would pay it twice.
    wallet->PayReward(10);
    EXPECT_EQ(wallet->GetCoinBalance(), 60);
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), 60);
    EXPECT_EQ(raised, (std::vector<int>{50, 60}));

    // Two levels whose screens pay late are each paid once; a payment with nothing saved adds.
    wallet->SaveReward(10);
    wallet->SaveReward(10);
    wallet->PayReward(10);
    wallet->PayReward(10);
    // Two saves took the store from 60 to 80, and two payments brought the visible balance level
    // with it. This third payment finds nothing saved and works like a plain addition, so both end
    // at 90.
    wallet->PayReward(10);
    EXPECT_EQ(wallet->GetCoinBalance(), 90);
    EXPECT_EQ(engine->Store().GetInt("coinBalance"), 90);
}

TEST_F(Wallet, PaysTheConfiguredRewardOnlyForACompletedVideo) {
    Load();
    // A value set by the test shows that the payment follows this field: 100 becomes 130.
    wallet->watchVideoRewardCoins = 30;
    Watch();
    wallet->OnRewardedFinished(false);
    EXPECT_EQ(wallet->GetCoinBalance(), 100);
    EXPECT_TRUE(raised.empty());
    wallet->OnRewardedFinished(true);
    EXPECT_EQ(wallet->GetCoinBalance(), 130);
}

TEST(CoinBalanceFormat, GroupsThousandsAndShowsZeroForNothing) {
    struct Case {
        long long value;
        const char* text;
    };
    for (Case c :
         {Case{0, "0"}, Case{-7, "0"}, Case{5, "5"}, Case{950, "950"}, Case{1000, "1,000"}, Case{1234, "1,234"},
          Case{123456, "123,456"}, Case{1234567, "1,234,567"}, Case{INT_MAX, "2,147,483,647"}})
        EXPECT_EQ(CoinBalance::FormatBalance(c.value), c.text) << c.value;
}

/// A counter in the home screen's header, with its coin effect.
class Counter : public EconomyFixture {
protected:
    // These point into the loaded scene. Each Load fills them again, and they must not be used
    // between TearDown and the next Load.
    CoinBalance* counter = nullptr;
    engine::SceneObject* effect = nullptr;
    engine::Text* text = nullptr;
    /// Whether the effect showed as the last change came.
    bool effectAtChange = false;

    // The hook runs while Load builds the scene, when `controller` is available. The text starts
    // as "coins", which is no balance, so a test can tell when the counter first writes to it.
    void SetUp() override {
        EconomyFixture::SetUp();
        extraBuild = [this](engine::Scene&) {
            counter = controller->homeScreen->FindDescendant("CoinBalance")->GetComponent<CoinBalance>();
            text = counter->txtCoinBalance.get();
            text->text = "coins";
            effect = counter->coinParticle.get();
        };
    }

    /// The text right after the change and after each of the `frames` following frames: one
    /// entry per drawn frame.
    std::vector<std::string> CountFrom(const std::string& shown, size_t frames, std::function<void()> change) {
        text->SetText(shown);
        change();
        effectAtChange = effect->IsShown();
        std::vector<std::string> seen{text->text};
        for (size_t i = 0; i < frames; ++i) {
            Frame();
            seen.push_back(text->text);
        }
        return seen;
    }
    // Lists `count` values, the first one step above `from`, and then `end`, whatever the last
    // step reached. Steps(0, 2, 49, 120) gives 2, 4 and so on up to 98, then 120.
    static std::vector<std::string> Steps(long long from, long long step, int count, long long end) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i) out.push_back(CoinBalance::FormatBalance(from + step * i));
        out.push_back(CoinBalance::FormatBalance(end));
        return out;
    }
};

TEST_F(Counter, ShowsTheBalanceATenthOfASecondAfterItIsShown) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 1234); };
    Load();
    // The delay is 0.1 s: after 0.05 s the text is untouched, and after 0.05 + 0.06 = 0.11 s it
    // shows the balance.
    Run(0.05);
    EXPECT_EQ(text->text, "coins");
    Run(0.06);
    EXPECT_EQ(text->text, "1,234");
}

TEST_F(Counter, CountsUpOneValuePerFrameWithTheEffectAndOneSound) {
    struct Case {
        int start;
        int rise;
        std::vector<std::string> shown;
    };
    // Rises of 10 and 5 take ten values, rises of 50 and 120 take fifty, and the last value is the
    // exact balance. With a rise of 5 the steps run to 109 before the text settles on 105; with
    // 120 they reach only 98 and jump.
    const Case cases[] = {
        {1000, 10, Steps(1000, 1, 9, 1010)},  // the level reward
        {100, 50, Steps(100, 1, 49, 150)},    // the video reward
        {0, 120, Steps(0, 2, 49, 120)},       // steps of 2, then the jump to the end
        {100, 5, Steps(100, 1, 9, 105)},      // passes above the new balance, then settles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.rise);
        TearDown();
        SetUp();
        presetStore = [&](engine::SettingsStore& s) { s.SetInt("coinBalance", c.start); };
        Load();
        // Gets past the 0.1 s delay of the first display, which could otherwise write the text in
        // the middle of the count.
        Run(0.2);
        size_t mark = SoundMark();
        // One frame fewer than the expected values, because the first step already shows at the
        // change itself.
        std::vector<std::string> seen = CountFrom(CoinBalance::FormatBalance(c.start), c.shown.size() - 1,
                                                  [&] { wallet->AddCoinBalance(c.rise); });
        EXPECT_EQ(seen, c.shown);
        EXPECT_TRUE(effectAtChange);
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"coinRewardSound"});
        // More frames after the end must not move the text any further.
        Run(0.2);
        EXPECT_EQ(text->text, c.shown.back());
    }
}

TEST_F(Counter, AChangeDuringACountUpEndsOnTheNewBalance) {
    struct Case {
        const char* what;
        int change;  // added to the balance 20 frames into a count-up from 100 to 150
    };
    for (const Case& c : {Case{"spent", -130}, Case{"paid", 10}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load();
        Run(0.2);
        wallet->AddCoinBalance(50);
        for (int i = 0; i < 20; ++i) Frame();
        // The change itself shows 101 and 20 frames add 20 more. The wallet already holds 150, so
        // spending 130 leaves 20, below the number on display, while 10 more coins make 160. The
        // running count must not end on its old target.
        ASSERT_EQ(text->text, "121");
        if (c.change < 0)
            ASSERT_TRUE(wallet->deductBalance(-c.change));
        else
            wallet->AddCoinBalance(c.change);
        Run(1);
        EXPECT_EQ(text->text, CoinBalance::FormatBalance(wallet->GetCoinBalance()));
    }
}

TEST_F(Counter, JumpsWithoutEffectOrSoundWhenCoinsAreSpent) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 50); };
    Load();
    Run(0.2);
    size_t mark = SoundMark();
    std::vector<std::string> seen = CountFrom("50", 2, [&] { wallet->deductBalance(50); });
    // All three entries are "0": the text jumps at the change itself, and the two frames after it
    // bring no further steps.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(effectAtChange);
    EXPECT_FALSE(effect->IsShown());
    EXPECT_TRUE(SoundsSince(mark).empty());
}

TEST_F(Counter, CountsFromZeroWhenItsTextIsNotANumber) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 0); };
    Load();
    Run(0.2);
    // Text that is only partly a number counts as none: neither "12 coins" nor "1,2x" may start
    // the count at 12.
    for (const char* shown : {"coins", "", "12 coins", "1,2x"}) {
        SCOPED_TRACE(shown);
        std::vector<std::string> seen = CountFrom(shown, 9, [&] { wallet->AddCoinBalance(10); });
        EXPECT_EQ(seen, Steps(0, 1, 9, 10));
        // Empties the wallet again, so that the next text also sees a rise from 0 to 10 and the
        // expected steps stay the same.
        wallet->deductBalance(wallet->GetCoinBalance());
        Frame();
    }
}

TEST_F(Counter, AHiddenCounterDoesNotCountAndCatchesUpWhenShownAgain) {
    Load();
    Run(0.2);
    size_t mark = SoundMark();
    // While hidden, the counter ignores the event: its text stays at 100 and no sound plays,
    // though the wallet holds 110. Showing it again starts the 0.1 s delay anew, and then the text
    // goes to the current balance.
    controller->homeScreen->SetActive(false);
    wallet->AddCoinBalance(10);
    Run(0.5);
    EXPECT_EQ(text->text, "100");
    EXPECT_TRUE(SoundsSince(mark).empty());
    controller->homeScreen->SetActive(true);
    Run(0.05);
    EXPECT_EQ(text->text, "100");
    Run(0.06);
    EXPECT_EQ(text->text, "110");
}

/// The popup over a game screen with a letter pool and a level being played.
class MoreCoins : public EconomyFixture {
protected:
    GetMoreCoins* popup = nullptr;

    void SetUp() override {
        EconomyFixture::SetUp();
        extraBuild = [this](engine::Scene&) { popup = controller->getMoreCoinsPopup->GetComponent<GetMoreCoins>(); };
        auto level = std::make_shared<Level>();
        level->levelNumber = "1";
        level->answer = "CAT";
        // The current level is static and outlives the fixture. It is set here for the hint popups
        // and cleared in TearDown, so that it does not reach other tests.
        GamePlay::thisLevel = level;
    }
    void TearDown() override {
        GamePlay::thisLevel.reset();
        EconomyFixture::TearDown();
    }

    /// Opens the popup as a hint popup does.
    void Open(CoinUsePurpose purpose) {
        UIExtentions::Activate(controller->getMoreCoinsPopup);
        popup->SetCoinUsePurpose(purpose);
    }
    /// The rewarded video's finished event, in subscription order: the wallet first.
    void VideoFinished(bool completed) {
        // The wallet has to be paid first, since the popup decides by the balance it finds. The
        // popup is told only while active, just as the real event reaches it only while it is
        // open.
        wallet->OnRewardedFinished(completed);
        if (controller->getMoreCoinsPopup->ActiveInHierarchy()) popup->OnRewardedFinished(completed);
    }
};

TEST_F(MoreCoins, ReopensTheWantedHintOnceAVideoHasPaidEnough) {
    struct Case {
        CoinUsePurpose purpose;
        std::vector<bool> videos;
        int balance;
        bool popupOpen;
        const char* hintPopup;  // the confirmation popup that opened, if any
    };
    // Starting from 20, each completed video adds 50. Revealing a letter is covered at 70, while
    // removing letters is not and needs the 120 of a second video. Without a purpose the popup
    // stays open however much is paid.
    const Case cases[] = {
        {CoinUsePurpose::REVEAL_LETTER, {true}, 70, false, "RevealCharacterPopup"},
        {CoinUsePurpose::REMOVE_LETTERS, {true}, 70, true, nullptr},
        {CoinUsePurpose::REMOVE_LETTERS, {true, true}, 120, false, "RemoveLettersPopup"},
        {CoinUsePurpose::REVEAL_LETTER, {false}, 20, true, nullptr},
        {CoinUsePurpose::NOT_SPECIFIED, {true, true}, 120, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.purpose) << " after " << c.videos.size() << " videos");
        TearDown();
        SetUp();
        presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 20); };
        Load();
        Run(0.3);
        Open(c.purpose);
        for (bool completed : c.videos) VideoFinished(completed);
        // A popup that closes is still shown until this delay has passed, so checking earlier
        // would find it open.
        Run(UIExtentions::kCloseDelay);
        EXPECT_EQ(wallet->GetCoinBalance(), c.balance);
        EXPECT_EQ(controller->getMoreCoinsPopup->IsShown(), c.popupOpen);
        // The null check must come first, because a std::string cannot be built from null. The
        // conversion is needed because comparing two char pointers would compare addresses and not
        // text.
        EXPECT_EQ(controller->revealLetterPopup->IsShown(),
                  c.hintPopup && std::string(c.hintPopup) == "RevealCharacterPopup");
        EXPECT_EQ(controller->removeLettersPopup->IsShown(),
                  c.hintPopup && std::string(c.hintPopup) == "RemoveLettersPopup");
    }
}

TEST_F(MoreCoins, ClosesEvenWhenTheTouchLockKeepsTheHintPopupShut) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 20); };
    Load();
    Run(0.3);
    Open(CoinUsePurpose::REVEAL_LETTER);
    // Taken after opening, so that the lock is held at the moment the popup tries to hand over to
    // the hint. The handover fails, but the popup must close all the same.
    InputManager::Instance()->DisableTouch();
    VideoFinished(true);
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->getMoreCoinsPopup->IsShown());
    EXPECT_FALSE(controller->revealLetterPopup->IsShown());
}

TEST_F(MoreCoins, AfterClosingAVideoStillPaysButOpensNoHint) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 20); };
    Load();
    Run(0.3);
    Open(CoinUsePurpose::REVEAL_LETTER);
    ReleaseLock();  // the popup's grow-in holds it
    popup->OnCloseButtonPressed();
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->getMoreCoinsPopup->IsShown());
    EXPECT_EQ(popup->Purpose(), CoinUsePurpose::NOT_SPECIFIED);
    // Opens the lock again so that it cannot be what keeps the hint shut. Only the cleared purpose
    // is left to prevent it.
    ReleaseLock();
    VideoFinished(true);
    popup->OnRewardedFinished(true);  // even a stray call finds no hint waiting
    EXPECT_EQ(wallet->GetCoinBalance(), 70);
    EXPECT_FALSE(controller->revealLetterPopup->IsShown());
    EXPECT_EQ(Stack(), std::vector<std::string>{"HomeScreen"});
}

#ifdef COINS_TEST_HAS_REWARDED_VIDEO
// Raises the real event instead of calling the two listeners in turn, so it checks the
// subscriptions themselves: the hint can open only if the wallet's 50 coins arrive before the
// popup looks at the balance.
TEST_F(MoreCoins, TheVideoEventPaysTheWalletBeforeThePopupLooksAndOnlyWhileItIsOpen) {
    presetStore = [](engine::SettingsStore& s) { s.SetInt("coinBalance", 20); };
    Load();
    Run(0.3);
    Open(CoinUsePurpose::REVEAL_LETTER);
    RewardedVideo::OnRewardedFinishedEvent.Raise(true);
    EXPECT_EQ(wallet->GetCoinBalance(), 70);
    Run(UIExtentions::kCloseDelay);
    EXPECT_TRUE(controller->revealLetterPopup->IsShown());
    EXPECT_FALSE(controller->getMoreCoinsPopup->IsShown());

    UIExtentions::Deactivate(controller->revealLetterPopup);
    Run(UIExtentions::kCloseDelay);
    // With the lock open and 120 coins in the wallet, a hint could open now. It stays shut because
    // the closed popup no longer acts on the event, while the wallet is still paid.
    ReleaseLock();
    RewardedVideo::OnRewardedFinishedEvent.Raise(true);
    EXPECT_EQ(wallet->GetCoinBalance(), 120);
    EXPECT_FALSE(controller->revealLetterPopup->IsShown());
}
#endif

}  // namespace
