// The home screen: refresh from the saved progress, a missing asset, the play button, languages.
#include "game/progression/HomeScreen.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using economytest::ProgressionFixture;

// The asset of episode 2 is written with five levels, so that level 7 is missing in a file that
// exists. The hook puts "?" in the level text, which shows whether a refresh has happened yet.
class Home : public ProgressionFixture {
protected:
    HomeScreen* home = nullptr;
    std::vector<engine::Ref<engine::Image>> frames;

    void SetUp() override {
        ProgressionFixture::SetUp();
        WriteEpisode(2, 5);
        extraBuild = [this](engine::Scene&) {
            home = controller->homeScreen->GetComponent<HomeScreen>();
            home->txtLevel->text = "?";
            frames = home->pictureFrames;
        };
    }
};

TEST_F(Home, RefreshShowsTheSavedProgressAndEndsAReplay) {
    // The text counts levels through the whole game, twenty to an episode: episode 2, level 5 is
    // 20 + 5 = 25, and episode 4, level 2 is 60 + 2 = 62. An empty picture list means the frames
    // must keep what they had.
    struct Case {
        const char* what;
        int episode, level;
        const char* text;
        bool panelShown;
        std::vector<std::string> pictures;
        bool reset;
        size_t errors;
    };
    const Case cases[] = {
        {"level found", 2, 5, "25", true, Pictures(2, 5), true, 0},
        {"no such level in the asset", 2, 7, "27", true, {}, true, 0},  // no pictures: kept as they were
        {"episode asset missing", 4, 2, "62", false, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SaveProgress(c.episode, c.level);
        Load();
        // A replay picked on the level screen was going on.
        controller->LoadSelectedLevel(1, 3);
        const std::vector<std::string> before = Sprites(frames);
        engine::LogCapture log;
        // The refresh has to fall between 0.15 and 0.25 s: the "?" is still there now and must be
        // gone after the next run.
        Run(0.15);
        EXPECT_FALSE(home->progressContent->IsShown());
        EXPECT_EQ(home->txtLevel->text, "?");
        Run(0.1);
        EXPECT_EQ(home->txtLevel->text, c.text);
        EXPECT_EQ(home->progressContent->IsShown(), c.panelShown);
        EXPECT_EQ(Sprites(frames), c.pictures.empty() ? before : c.pictures);
        EXPECT_EQ(log.Count(engine::LogLevel::ERROR), c.errors);
        if (c.reset) {
            EXPECT_EQ(controller->currentEpisode, c.episode);
            EXPECT_EQ(controller->currentLevel, c.level);
            EXPECT_EQ(controller->currentPlayingLevel, std::stoi(c.text));
        } else {
            // Without the episode asset the number still appears, but the panel stays hidden and
            // the replay of episode 1, level 3 goes on untouched.
            EXPECT_EQ(controller->currentEpisode, 1);
            EXPECT_EQ(controller->currentLevel, 3);
            EXPECT_EQ(controller->currentPlayingLevel, 3);
        }
    }
}

TEST_F(Home, PlaySwitchesToTheGameScreenOnALaterFrameOnce) {
    Load();
    Run(0.3);
    size_t mark = SoundMark();
    home->OnPlayButtonPressed();
    home->OnPlayButtonPressed();  // within the touch lock
    // The press itself doesn't switch screens; that follows in a later frame. The second press is
    // refused, so one sound is played.
    EXPECT_TRUE(controller->homeScreen->IsShown());
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"levelCompleteSound"});
    Frame();
    EXPECT_TRUE(controller->gameScreen->IsShown());
    // The game screen is already shown while the home screen fades, so for a moment both are
    // visible.
    Run(UIExtentions::kCloseDelay);  // the home screen fades out
    EXPECT_FALSE(controller->homeScreen->IsShown());
    EXPECT_FALSE(home->progressContent->IsShown());
    EXPECT_EQ(Stack(), std::vector<std::string>{"GameScreen"});
}

TEST_F(Home, FollowsALanguageChangeOneSecondLater) {
    SaveProgress(2, 5);
    // Wraps the earlier hook instead of replacing it, so what that one stores is still stored. It
    // is captured as a copy, since the variable is being assigned anew.
    presetStore = [prev = presetStore](engine::SettingsStore& s) {
        prev(s);
        s.SetInt("currentEpisode_FR", 3);
        s.SetInt("currentLevel_FR", 2);
    };
    Load();
    Run(0.3);
    ASSERT_EQ(home->txtLevel->text, "25");
    engine->Phrases().SetCurrentLanguage("French");
    // The old number must hold at 0.9 s and the new one be there at 1.05 s. French progress is
    // episode 3, level 2: 40 + 2 = 42.
    Run(0.9);
    EXPECT_EQ(home->txtLevel->text, "25");
    Run(0.15);
    EXPECT_EQ(home->txtLevel->text, "42");
    EXPECT_EQ(Sprites(frames), Pictures(3, 2));
    EXPECT_EQ(controller->currentPlayingLevel, 42);
}

}  // namespace
