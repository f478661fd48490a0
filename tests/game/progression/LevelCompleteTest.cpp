// The level complete screen: its timed steps, the progress circle, the reward and continue.
#include <cmath>

#include "game/progression/LevelComplete.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using economytest::ProgressionFixture;

// The completed level has the answer "CAT", so the word row gets three children. The tests show
// the screen through Complete() and then let time run. What they follow is the word row, the
// circle, the percentage and the wallet.
class LevelCompleteScreen : public ProgressionFixture {
protected:
    LevelComplete* screen = nullptr;
    engine::Animator* headerAnimator = nullptr;
    engine::SceneObject* row = nullptr;

    void SetUp() override {
        ProgressionFixture::SetUp();
        extraBuild = [this](engine::Scene&) {
            screen = controller->levelCompleteScreen->GetComponent<LevelComplete>();
            headerAnimator = screen->header->GetComponent<engine::Animator>();
            row = &screen->answerPanel->Owner();
        };
        auto level = std::make_shared<Level>();
        level->answer = "CAT";
        // The level belongs to the GamePlay class and would outlive the test; TearDown clears it
        // for that reason.
        GamePlay::thisLevel = level;
    }
    void TearDown() override {
        GamePlay::thisLevel.reset();
        ProgressionFixture::TearDown();
    }

    /// The current level as the completion left it, then the screen shown.
    void Complete(int episode, int level, bool lastLevel = false) {
        // The level given is the one that became current, not the one solved: Complete(1, 8)
        // stands for level 7 solved. The game's last level has no successor, so it stays current
        // and lastLevel marks it as solved.
        controller->currentEpisode = episode;
        controller->currentLevel = level;
        controller->solvedLastLevel = lastLevel;
        UIExtentions::Activate(controller->levelCompleteScreen);
    }
    engine::Image* Circle() { return screen->imgProgressCircle.get(); }
    engine::Text* Percent() { return screen->txtLevelProgress.get(); }
};

TEST_F(LevelCompleteScreen, RunsItsStepsAtTheirTimes) {
    Load();
    Run(0.5);
    // Something the clean-up can release: loaded, then let go (beside what the scene holds).
    engine->Resources().UnloadUnusedAssets();
    const size_t held = engine->Resources().CachedCount();
    // The result is dropped at once, so the cache is its last holder. When the count is back at
    // the earlier number, the clean-up has run.
    engine->Resources().LoadJson("Levels/Episode-1");
    ASSERT_EQ(engine->Resources().CachedCount(), held + 1);
    size_t mark = SoundMark();
    const int before = wallet->GetCoinBalance();

    struct Step {
        const char* what;
        double at;
        std::function<bool()> done;
        // Time after showing at which the step was first seen; -1 while it hasn't been. A step
        // that never happens keeps -1 and fails the lower bound.
        double seen = -1;
    };
    std::vector<Step> steps = {
        {"header enters", 0.1, [&] { return headerAnimator->CurrentStateName() == "Enter"; }},
        {"word laid out", 0.1, [&] { return row->ChildCount() == 3; }},
        {"body shown", 0.3, [&] { return screen->levelcompleteContent->IsShown(); }},
        {"jingle", 0.3, [&] { return SoundsSince(mark) == std::vector<std::string>{"levelCompleteSound"}; }},
        {"circle", 1.0, [&] { return Circle()->enabled && Percent()->enabled; }},
        {"ten coins", 1.3, [&] { return wallet->GetCoinBalance() == before + 10; }},
        {"clean-up", 1.6, [&] { return engine->Resources().CachedCount() == held; }},
    };
    // The step times count from the showing of the screen, so the 0.5 s run before it has to be
    // taken off.
    const double shownAt = engine->Time().time;
    Complete(1, 8);
    while (engine->Time().time - shownAt < 2.0) {
        Frame();
        // The conditions are polled after each frame and just the first success is recorded, so a
        // later change can't move it. The loop runs to 2.0 s, past the last step at 1.6.
        for (Step& s : steps)
            if (s.seen < 0 && s.done()) s.seen = engine->Time().time - shownAt;
    }
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_GE(s.seen, s.at - 1e-6);
        // A step is seen at the end of a frame, so it may appear a little late, but never early.
        EXPECT_LE(s.seen, s.at + 0.05);
    }
    EXPECT_EQ(row->Child(0)->GetComponent<AnswerChar>()->GetCharacter(), "C");
}

TEST_F(LevelCompleteScreen, FillsTheCircleToTheShareOfTheEpisodeSolved) {
    // The percentage is solved levels out of twenty: current level 8 means 7 solved, 35%. In these
    // rows the circle starts at the share before that, here 6 of 20 or 0.30. When an episode is
    // finished, level 1 of the next is current, so the share is 100% and the circle starts from
    // empty.
    struct Case {
        const char* what;
        int episode, level;  // the current level after the completion
        bool lastLevel;      // the game's last level was solved (the level stays current)
        const char* percent;
        float start, target;
    };
    const Case cases[] = {
        {"first level of an episode", 1, 2, false, "5%", 0.0f, 0.05f},
        {"a middle level", 1, 8, false, "35%", 0.30f, 0.35f},
        {"last level of an episode", 2, 1, false, "100%", 0.0f, 1.0f},
        {"the level before the very last", 12, 20, false, "95%", 0.90f, 0.95f},
        {"the very last level", 12, 20, true, "100%", 0.90f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load();
        Run(0.3);
        const int before = wallet->GetCoinBalance();
        Complete(c.episode, c.level, c.lastLevel);
        Frame();
        // Checked after one frame, well before the circle begins to fill at about 1.0 s.
        EXPECT_NEAR(Circle()->FillAmount(), c.start, 1e-4);  // before the first sequence
        Run(1.0);
        EXPECT_EQ(Percent()->text, c.percent);
        // 0.003 per fixed step from where it stood.
        float gained = Circle()->FillAmount() - c.start;
        // The gain must be a whole number of 0.003 steps. The added 1e-4 keeps a sum just under a
        // multiple from leaving a remainder near 0.003: 0.01499 becomes 0.01509 and leaves
        // 0.00009, not 0.00299.
        EXPECT_NEAR(std::fmod(gained + 1e-4f, 0.003f), 0.0f, 2e-4f);
        // Time for the rest of the fill and 0.3 s to spare: from 0.30 to 0.35 takes about 17 steps
        // of 0.02 s, or 0.33 s.
        Run(0.3 + (c.target - c.start) / 0.003f * 0.02f);
        EXPECT_GE(Circle()->FillAmount(), c.target - 1e-4f);
        // The last step may pass the target, but by less than one step.
        EXPECT_LT(Circle()->FillAmount(), c.target + 0.003f);
        EXPECT_EQ(wallet->GetCoinBalance(), before + 10);
    }
}

TEST_F(LevelCompleteScreen, AReplayShowsItsOwnShareAndPaysButLeavesAFullerCircleWhileANewEpisodeEmptiesIt) {
    Load();
    Run(0.3);
    Complete(1, 13);  // solved level 12: 60%
    Run(3.0);
    ASSERT_NEAR(Circle()->FillAmount(), 0.60f, 0.003f);
    UIExtentions::Deactivate(controller->levelCompleteScreen);
    Run(UIExtentions::kCloseDelay);
    // Closing turns off the circle and its text but keeps the fill amount, which the next showing
    // starts from.
    EXPECT_FALSE(Circle()->enabled);
    EXPECT_FALSE(Percent()->enabled);

    const int before = wallet->GetCoinBalance();
    const float left = Circle()->FillAmount();
    Complete(1, 4);  // a replay of level 3
    Run(2.0);
    EXPECT_EQ(Percent()->text, "15%");
    // Compared exactly: 15% is below the 60% already filled, so the circle must not be touched at
    // all, neither lowered nor filled further.
    EXPECT_EQ(Circle()->FillAmount(), left);
    EXPECT_EQ(wallet->GetCoinBalance(), before + 10);

    // Level 1 of the next episode solved: the circle starts again from empty.
    UIExtentions::Deactivate(controller->levelCompleteScreen);
    Run(UIExtentions::kCloseDelay);
    // Episode 1 left the circle at about 0.60. If it weren't emptied for the new episode, 5% would
    // count as already reached and the check below 0.053 would fail.
    Complete(2, 2);
    Run(2.0);
    EXPECT_EQ(Percent()->text, "5%");
    EXPECT_GE(Circle()->FillAmount(), 0.05f - 1e-4f);
    EXPECT_LT(Circle()->FillAmount(), 0.053f);
}

TEST_F(LevelCompleteScreen, ContinueLoadsTheNextLevelAndAnEarlyTapStillPays) {
    Load();
    Run(0.3);
    const int before = wallet->GetCoinBalance();
    Complete(1, 8);
    // The word is laid out by now, but the circle at 1.0 s and the coins at 1.3 s are still to
    // come, so continue is pressed between the steps.
    Run(0.5);
    ASSERT_EQ(row->ChildCount(), 3);
    const float fill = Circle()->FillAmount();

    screen->OnContinueButtonPressed();
    screen->OnContinueButtonPressed();  // inside the touch lock: refused
    Frame();
    EXPECT_EQ(row->ChildCount(), 0);
    // Two presses load one level; the second falls within the touch lock.
    EXPECT_EQ(play->veces, 1);
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->levelCompleteScreen->IsShown());

    // Runs past the time of the reward. The ten coins are paid although the screen is hidden,
    // while the circle keeps its fill and stays off.
    Run(1.5);
    EXPECT_EQ(wallet->GetCoinBalance(), before + 10);
    EXPECT_EQ(Circle()->FillAmount(), fill);  // no circle on a hidden screen
    EXPECT_FALSE(Circle()->enabled);
}

}  // namespace
