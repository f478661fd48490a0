// The saved progress per language, level completion, replays and level selection.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/UIExtentions.h"

using shelltest::ShellFixture;

// Checks how the controller keeps two positions apart: the saved progress of a language, and the
// level being played, which may be an earlier one. A test seeds the settings store first, then
// Load() builds the scene and reads it; after that the test completes a level, changes the
// language or picks a level, and compares the controller's fields with the stored keys. With 20
// levels to an episode, a position becomes one running number by (episode - 1) * 20 + level.
class Progress : public ShellFixture {
protected:
    // Writes nothing itself: it leaves a function for loading to run, so it has to be called
    // before Load(). The captures are copies because code may refer to a temporary string that is
    // gone by then.
    void StoreProgress(const std::string& code, int episode, int level) {
        presetStore = [=](engine::SettingsStore& store) {
            store.SetInt("currentEpisode_" + code, episode);
            store.SetInt("currentLevel_" + code, level);
        };
    }
    // The default of -1 is no valid episode or level, so a key that was never written cannot pass
    // for a saved value.
    int Stored(const std::string& key) { return engine->Store().GetInt(key, -1); }
};

TEST_F(Progress, FirstRunStartsAtTheFirstLevel) {
    Load();
    EXPECT_EQ(controller->currentProgressEpisode, 1);
    EXPECT_EQ(controller->currentProgressLevel, 1);
    EXPECT_EQ(controller->currentEpisode, 1);
    EXPECT_EQ(controller->currentLevel, 1);
    EXPECT_EQ(controller->currentPlayingLevel, 1);
    EXPECT_EQ(controller->totalPlayedLevel, 1);
}

TEST_F(Progress, StartLoadsTheSavedProgressOfThePhraseLanguage) {
    StoreProgress("en", 3, 7);
    Load();
    EXPECT_EQ(controller->currentEpisode, 3);
    EXPECT_EQ(controller->currentLevel, 7);
    // Episode 3, level 7 is (3 - 1) * 20 + 7 = 47.
    EXPECT_EQ(controller->currentPlayingLevel, 47);
    EXPECT_EQ(controller->totalPlayedLevel, 47);
}

// Completing the current level, given where the saved progress stands.
TEST_F(Progress, CompletionAdvancesAndSavesOnlyNewGround) {
    // Saved progress and the completed level are separate inputs because in a replay they differ,
    // and then the saved pair has to survive.
    struct Case {
        const char* what;
        int savedEpisode, savedLevel;  // saved progress before
        int episode, level;            // level just completed
        int nextEpisode, nextLevel, playing;
        int keptEpisode, keptLevel;  // saved progress after (and in the store)
    };
    // The end of episode 1 rolls over to (2, 1), which is number 21. At (12, 20), number 240,
    // there is nothing further, so the position stays put.
    const Case cases[] = {
        {"within an episode", 1, 5, 1, 5, 1, 6, 6, 1, 6},
        {"end of an episode", 1, 20, 1, 20, 2, 1, 21, 2, 1},
        {"replay of an earlier level", 3, 7, 1, 5, 1, 6, 6, 3, 7},
        {"replay of the episode end", 3, 7, 2, 20, 3, 1, 41, 3, 7},
        {"the saved level picked on the level screen", 3, 7, 3, 7, 3, 8, 48, 3, 8},
        {"the very last level", 12, 20, 12, 20, 12, 20, 240, 12, 20},
    };
    Load();
    for (const Case& c : cases) {
        controller->currentProgressEpisode = c.savedEpisode;
        controller->currentProgressLevel = c.savedLevel;
        controller->currentEpisode = c.episode;
        controller->currentLevel = c.level;
        // Empties the store, so the keys read below can come only from this completion and not
        // from the row before.
        engine->Store().DeleteAll();
        controller->OnLevelCompleted();
        EXPECT_EQ(controller->currentEpisode, c.nextEpisode) << c.what;
        EXPECT_EQ(controller->currentLevel, c.nextLevel) << c.what;
        EXPECT_EQ(controller->currentPlayingLevel, c.playing) << c.what;
        // This number follows the saved progress as it stood before the completion. In the first
        // row it is 5 while currentPlayingLevel is already 6; in the replay rows it is 47.
        EXPECT_EQ(controller->totalPlayedLevel, (c.savedEpisode - 1) * 20 + c.savedLevel) << c.what;
        EXPECT_EQ(controller->currentProgressEpisode, c.keptEpisode) << c.what;
        EXPECT_EQ(controller->currentProgressLevel, c.keptLevel) << c.what;
        // Both keys are written on every completion.
        EXPECT_EQ(Stored("currentEpisode_en"), c.keptEpisode) << c.what;
        EXPECT_EQ(Stored("currentLevel_en"), c.keptLevel) << c.what;
        EXPECT_TRUE(controller->levelCompleteScreen->ActiveInHierarchy()) << c.what;
        UIExtentions::Deactivate(controller->levelCompleteScreen);
    }
}

TEST_F(Progress, CompletionShowsTheLevelCompleteScreenOverTheStack) {
    Load();
    controller->OnLevelCompleted();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeScreen", "LevelComplete"}));
}

TEST_F(Progress, LanguageChangeLoadsThatLanguagesKeys) {
    presetStore = [](engine::SettingsStore& store) {
        store.SetInt("currentEpisode_en", 2);
        store.SetInt("currentLevel_en", 5);
        store.SetInt("currentEpisode_fr", 4);
        store.SetInt("currentLevel_fr", 9);
    };
    Load();
    // Pins the English number, (2 - 1) * 20 + 5 = 25, because the check after the language change
    // relies on it being left over.
    ASSERT_EQ(controller->currentPlayingLevel, 25);
    engine->Phrases().SetCurrentLanguage("French");
    EXPECT_EQ(controller->currentProgressEpisode, 4);
    EXPECT_EQ(controller->currentProgressLevel, 9);
    EXPECT_EQ(controller->currentEpisode, 4);
    EXPECT_EQ(controller->currentLevel, 9);
    // Episode 4, level 9 would be (4 - 1) * 20 + 9 = 69. The change reloads the positions but not
    // this number, so the English 25 still stands here.
    EXPECT_EQ(controller->currentPlayingLevel, 25);  // the home screen's refresh recomputes it

    // A completion in French writes the French keys and leaves the English ones alone.
    controller->OnLevelCompleted();
    EXPECT_EQ(Stored("currentLevel_fr"), 10);
    EXPECT_EQ(Stored("currentLevel_en"), 5);

    // German has no "UI/idioma" phrase: the bare prefixes, never played, start at (1, 1).
    engine->Phrases().SetCurrentLanguage("German");
    EXPECT_EQ(controller->currentEpisode, 1);
    EXPECT_EQ(controller->currentLevel, 1);
    controller->OnLevelCompleted();
    EXPECT_EQ(Stored("currentLevel_"), 2);
}

TEST_F(Progress, HiddenManagerIgnoresLanguageChanges) {
    presetStore = [](engine::SettingsStore& store) { store.SetInt("currentLevel_fr", 9); };
    Load();
    controller->Owner().SetActive(false);
    engine->Phrases().SetCurrentLanguage("French");
    // A manager that still listened would have loaded the French level 9.
    EXPECT_EQ(controller->currentLevel, 1);
}

// A damaged store, or a pack made smaller than the progress saved with it.
TEST_F(Progress, StoredProgressOutOfRangeIsBroughtIntoRange) {
    StoreProgress("en", 13, 21);
    {
        engine::LogCapture log;
        Load();
        // One warning for each corrected value: episode 13 becomes 12 and level 21 becomes 20.
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "Saved progress"), 2u);
    }
    EXPECT_EQ(controller->currentEpisode, 12);
    EXPECT_EQ(controller->currentLevel, 20);
    EXPECT_EQ(controller->currentPlayingLevel, 240);

    struct Case {
        int episode, level;
        int loadedEpisode, loadedLevel;
        size_t warnings;
    };
    // The last column counts corrected values, not loads: (-4, 0) has both wrong and warns twice,
    // (2, 21) only the level. The limits themselves, (1, 1) and (12, 20), pass without a warning.
    const Case cases[] = {
        {0, 5, 1, 5, 1}, {-4, 0, 1, 1, 2}, {2, 21, 2, 20, 1}, {12, 20, 12, 20, 0}, {1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        engine->Store().SetInt("currentEpisode_en", c.episode);
        engine->Store().SetInt("currentLevel_en", c.level);
        // A new capture for each row, so the count holds that row's warnings alone.
        engine::LogCapture log;
        controller->OnLanguageChanged();  // the same load as at start
        EXPECT_EQ(controller->currentEpisode, c.loadedEpisode) << c.episode << "," << c.level;
        EXPECT_EQ(controller->currentLevel, c.loadedLevel) << c.episode << "," << c.level;
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "Saved progress"), c.warnings) << c.episode << "," << c.level;
    }
}

TEST_F(Progress, LoadSelectedLevelMovesTheCurrentLevelOnly) {
    StoreProgress("en", 3, 7);
    Load();
    engine::LogCapture log;  // the play screen here has no level to load
    controller->LoadSelectedLevel(2, 3);
    EXPECT_EQ(controller->currentEpisode, 2);
    EXPECT_EQ(controller->currentLevel, 3);
    EXPECT_EQ(controller->currentPlayingLevel, 23);
    EXPECT_EQ(controller->currentProgressEpisode, 3);
    EXPECT_EQ(controller->currentProgressLevel, 7);
    // Picking an earlier level must not cost the player the progress already saved.
    EXPECT_EQ(Stored("currentLevel_en"), 7);
}
