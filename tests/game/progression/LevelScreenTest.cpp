// The level screen: tile states for the saved progress, scrolling, and replaying a level.
#include "game/progression/EpisodeScreen.h"
#include "game/progression/LevelContent.h"
#include "game/progression/LevelScreen.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using economytest::ProgressionFixture;

// Tests set the saved progress, call Load(), open an episode and read the tiles. The tiles are
// collected in the order of the screen's own list, so level k is at index k - 1.
class Levels : public ProgressionFixture {
protected:
    LevelScreen* screen = nullptr;
    engine::SceneObject* column = nullptr;
    std::vector<LevelContent*> tiles;

    void SetUp() override {
        ProgressionFixture::SetUp();
        // One test runs SetUp again on the same fixture. Without this, pointers into the earlier
        // scene would stay at the front of the list.
        tiles.clear();
        extraBuild = [this](engine::Scene&) {
            screen = controller->levelScreen->GetComponent<LevelScreen>();
            column = screen->levelContentScroll.get();
            for (const auto& tile : screen->allLevels) tiles.push_back(tile.get());
        };
    }

    /// Opens the screen for an episode as the episode screen does.
    void Open(int episode) {
        UIExtentions::Activate(controller->episodeScreen);
        UIExtentions::Activate(controller->levelScreen);
        // Preparation comes after both screens are shown, and fills the tiles from the episode's
        // asset.
        screen->PrepareLevelScreen(episode, LevelInfo::Load(episode));
    }
    std::string State(int k) {
        // Counts from 1, like the level numbers.
        LevelContent* t = tiles[static_cast<size_t>(k - 1)];
        float alpha = t->GetComponent<engine::AlphaGroup>()->alpha;
        bool interactable = t->GetComponent<engine::Button>()->interactable;
        bool lock = t->imgLock->IsShown(), sign = t->imgSign->IsShown();
        std::string sprite = t->imgSign->GetComponent<engine::Image>()->sprite;
        if (alpha == 0.5f && !interactable && lock && !sign) return "locked";
        // An open tile is "done" with the check mark and "here" with the arrow; "?" marks a shown
        // sign with another sprite, so it fails instead of passing for one of the two.
        if (alpha == 1.0f && interactable && !lock && sign)
            return sprite == "UI/check" ? "done" : sprite == "UI/arrow_current" ? "here" : "?";
        return "mixed";
    }
    std::vector<std::string> States() {
        std::vector<std::string> out;
        // All twenty tiles are read, also when the episode's asset has fewer levels.
        for (int k = 1; k <= 20; ++k) out.push_back(State(k));
        return out;
    }
    static std::vector<std::string> Expect(int done, int here, int locked) {
        std::vector<std::string> out(done, "done");
        out.insert(out.end(), here, "here");
        out.insert(out.end(), locked, "locked");
        return out;
    }
    float Scroll() { return column->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
    /// How far the column reaches past its viewport.
    int Overhang() {
        auto* rect = column->GetComponent<engine::RectTransform>();
        // The viewport is levelContentRoot. Both heights are cut to whole numbers before the
        // subtraction, as maxAllowedScroll is compared exactly.
        return static_cast<int>(rect->Size().y) -
               static_cast<int>(screen->levelContentRoot->GetComponent<engine::RectTransform>()->Size().y);
    }
};

TEST_F(Levels, TilesAndScrollFollowTheSavedProgress) {
    // Stands for the measured overhang, and is told apart from the other expected positions by
    // being negative.
    constexpr float kToTheEnd = -1;
    struct Case {
        int progressEpisode, progressLevel, episode;
        std::vector<std::string> states;
        float scroll;
    };
    // Progress at level 7 gives six done tiles, the arrow on the seventh and thirteen locked. At
    // level 1 there is nothing to skip, which leaves 175 × 0 + 20 = 20.
    const Case cases[] = {
        {2, 7, 1, Expect(20, 0, 0), kToTheEnd},  // a completed episode: scrolled to the end
        {2, 7, 2, Expect(6, 1, 13), 1070},       // 175 × 6 + 20
        // A later episode is filled by the same rule as the progress episode (its entry on the
        // episode screen is locked, so it is not reached by a tap).
        {2, 7, 3, Expect(6, 1, 13), 1070},
        {1, 1, 1, Expect(0, 1, 19), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress (" << c.progressEpisode << ", " << c.progressLevel
                                        << "), episode " << c.episode);
        // A fresh game for each case, so that tile states and scroll can't carry over.
        TearDown();
        SetUp();
        SaveProgress(c.progressEpisode, c.progressLevel);
        Load();
        Open(c.episode);
        EXPECT_TRUE(screen->levelContentRoot->IsShown());
        // States, texts and pictures are expected straight after the preparation, before a frame
        // has run; only the scroll comes later.
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(tiles[6]->txtLevel->text, "Level 7");
        EXPECT_EQ(Sprites(tiles[6]->pictureFrames), Pictures(c.episode, 7));
        Frame();
        EXPECT_EQ(Scroll(), 0);  // the scroll comes 0.1 s after the preparation
        Run(0.15);
        EXPECT_EQ(screen->maxAllowedScroll, Overhang());
        EXPECT_EQ(Scroll(), c.scroll == kToTheEnd ? static_cast<float>(Overhang()) : c.scroll);
    }
}

TEST_F(Levels, ATileTheAssetLacksKeepsItsPicturesButGetsItsState) {
    // Five levels in the asset for twenty tiles: tile 5 is the last with pictures of its own and
    // tile 6 the first without.
    WriteEpisode(2, 5);
    SaveProgress(2, 7);
    Load();
    // Taken before the screen opens, to show that tile 6 keeps these pictures and isn't emptied.
    const std::vector<std::string> before = Sprites(tiles[5]->pictureFrames);
    Open(2);
    EXPECT_EQ(Sprites(tiles[4]->pictureFrames), Pictures(2, 5));
    EXPECT_EQ(Sprites(tiles[5]->pictureFrames), before);
    // State and text come from the progress and the tile's number, so tiles 7 and 20 get theirs
    // without a level in the asset.
    EXPECT_EQ(State(7), "here");
    EXPECT_EQ(tiles[19]->txtLevel->text, "Level 20");
}

TEST_F(Levels, PickingAnOpenTileReplaysItsLevelAndClosesBothScreens) {
    SaveProgress(2, 7);
    Load();
    Open(1);
    Run(0.2);
    // Tile 3 of a finished episode, while progress stands at episode 2, level 7.
    tiles[2]->GetComponent<engine::Button>()->OnPointerClick();
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->levelScreen->IsShown());
    EXPECT_FALSE(controller->episodeScreen->IsShown());
    EXPECT_FALSE(screen->levelContentRoot->IsShown());
    EXPECT_EQ(controller->currentEpisode, 1);
    EXPECT_EQ(controller->currentLevel, 3);
    EXPECT_EQ(controller->currentPlayingLevel, 3);
    EXPECT_EQ(play->veces, 1);
    // A replay moves the current level and not the progress: the controller's progress fields and
    // the stored level stay at 2 and 7, so replaying an old level can't cost the player any
    // progress.
    EXPECT_EQ(controller->currentProgressEpisode, 2);
    EXPECT_EQ(controller->currentProgressLevel, 7);
    EXPECT_EQ(engine->Store().GetInt("currentLevel_EN"), 7);
}

TEST_F(Levels, ATileWithoutANumberInItsNameIsIgnoredWithAnError) {
    SaveProgress(2, 7);
    Load();
    Open(1);
    Run(0.2);
    // The level number is read from the object's name at the moment of the tap, so a renamed tile
    // is enough to make the choice unreadable.
    tiles[2]->Owner().SetName("Level-three");
    engine::LogCapture log;
    // Called directly with the renamed object, which leaves the button and its state out of the
    // test.
    screen->OnLevelSelected(&tiles[2]->Owner());
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, "Level-three"), 1u);
    EXPECT_TRUE(controller->levelScreen->IsShown());
    EXPECT_TRUE(controller->episodeScreen->IsShown());
    // Still the level from the saved progress: a name that can't be read ends the choice before
    // anything is loaded or closed.
    EXPECT_EQ(controller->currentLevel, 7);
    EXPECT_EQ(play->veces, 0);
}

// A name counts just when everything after "Level-" is a number of 1 or more. "Level-3b" is
// refused as a whole instead of being read as 3, and "Level-0" and "Level--2" are refused for
// their value.
TEST(LevelScreenNames, ReadTheLevelNumberFromATileName) {
    struct Case {
        const char* name;
        // Empty means the name gives no number; comparing optionals then also catches a number
        // returned where none is expected.
        std::optional<int> number;
    };
    for (Case c : {Case{"Level-7", 7}, Case{"Level-20", 20}, Case{"Level-", std::nullopt},
                   Case{"Level-x", std::nullopt}, Case{"Level-3b", std::nullopt}, Case{"Tile", std::nullopt},
                   Case{"Level-0", std::nullopt}, Case{"Level--2", std::nullopt}})
        EXPECT_EQ(LevelScreen::LevelNumberFromName(c.name), c.number) << c.name;
}

}  // namespace
