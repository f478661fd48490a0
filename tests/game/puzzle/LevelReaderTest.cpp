// Reading levels: the episode cache, exact matching of numbers and codes, pictures, faults.
#include "PuzzleFixture.h"

#include <functional>
#include <set>

#include "engine/core/Log.h"

namespace {

// Follows a level from its JSON asset to the screen. A test writes an episode file, SetLevel
// selects the numbers, and LoadLevel has the reader find the level and then fills
// GamePlay::thisLevel, the pool, the row and the picture frames. The reader keeps the last episode
// in currentEpisodeInfo, so further levels of it need no new read; LoadCount makes that visible. A
// LogCapture has to exist before the load whose messages it counts. UnplayableLevel reuses this
// set-up for levels that leave thisLevel empty.
class LevelReading : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // With the tutorial marked as shown, deals are shuffled, so tests here look for letters by
        // text and not at fixed buttons.
        SkipTutorial();
    }
    /// Starts the current level and runs the completion's clean-up, which frees what nothing
    /// holds: any second read of an asset then goes to the disk and is counted.
    void PlayAndClean(int episode, int level) {
        SetLevel(episode, level);
        screen.play->LoadLevel();
        engine->Resources().UnloadUnusedAssets();
    }
};

}  // namespace

TEST_F(LevelReading, ReadsEachEpisodeAssetOncePerEpisode) {
    WriteNumberedEpisode(2, 3);
    WriteNumberedEpisode(3, 3);
    // The clean-up after each level frees the asset, so levels 2 and 3 can be served without a
    // second read only from the episode the reader has kept. The answer "L2X3" belongs to episode
    // 2, level 3.
    for (int level = 1; level <= 3; ++level) PlayAndClean(2, level);
    EXPECT_EQ(GamePlay::thisLevel->answer, "L2X3");
    PlayAndClean(3, 1);
    PlayAndClean(3, 2);
    EXPECT_EQ(engine->Resources().LoadCount("Levels/Episode-2"), 1);
    EXPECT_EQ(engine->Resources().LoadCount("Levels/Episode-3"), 1);
}

TEST_F(LevelReading, RereadsAnAssetWhoseNumberDisagreesWithItsPath) {
    // The file sits at the path of episode 4 but calls itself episode 5. The kept episode
    // therefore never matches the wanted number 4, and two plays cost two reads. The level itself
    // still plays.
    WriteFile("Levels/Episode-4.json", EpisodeJson(5, {{"1", {{"EN", "CAT"}}}, {"2", {{"EN", "DOG"}}}}).dump());
    engine::LogCapture log;
    PlayAndClean(4, 1);
    PlayAndClean(4, 2);
    EXPECT_EQ(engine->Resources().LoadCount("Levels/Episode-4"), 2);
    ASSERT_TRUE(GamePlay::thisLevel);
    EXPECT_EQ(GamePlay::thisLevel->answer, "DOG");
}

TEST_F(LevelReading, MatchesLevelNumbersAndLanguageCodesAsExactText) {
    struct Case {
        const char* name;
        EpisodeLevels levels;
        int level;
        const char* expected;  // null: no level
    };
    const Case cases[] = {
        {"leading zero is another number", {{"01", {{"EN", "CAT"}}}}, 1, nullptr},
        {"first of two equal numbers", {{"2", {{"EN", "FIRST"}}}, {"2", {{"EN", "SECOND"}}}}, 2, "FIRST"},
        {"number with a space", {{" 3", {{"EN", "CAT"}}}}, 3, nullptr},
        {"code in another case", {{"1", {{"en", "LOWER"}, {"En", "MIXED"}}}}, 1, nullptr},
        {"first of two answers with the code", {{"1", {{"en", "LOWER"}, {"EN", "CAT"}, {"EN", "DOG"}}}}, 1, "CAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteEpisode(1, c.levels);
        // Each case writes to the same path. Without dropping the kept episode and freeing the
        // asset, the reader would go on answering from the previous case's levels.
        screen.reader->currentEpisodeInfo.reset();
        engine->Resources().UnloadUnusedAssets();
        SetLevel(1, c.level);
        engine::LogCapture log;
        std::shared_ptr<Level> level = screen.reader->ReadLevel();
        if (c.expected) {
            ASSERT_TRUE(level);
            EXPECT_EQ(level->answer, c.expected);
            EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
        } else {
            EXPECT_FALSE(level);
            EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 1u);
        }
    }
}

TEST_F(LevelReading, ALanguageChangePlaysTheSameLevelInTheNewLanguage) {
    WriteEpisode(1, {{"1", {{"EN", "CAT"}, {"FR", "CHAT"}}}});
    SetLevel(1, 1);
    screen.play->LoadLevel();
    EXPECT_EQ(GamePlay::thisLevel->answer, "CAT");
    engine->Phrases().SetCurrentLanguage("French");
    screen.play->LoadLevel();
    EXPECT_EQ(GamePlay::thisLevel->answer, "CHAT");
    // The chosen answer is stored in the kept episode's level, so the second load has to replace
    // "CAT" there and not take it as already settled. The row grows from three slots to four with
    // it.
    EXPECT_EQ(screen.reader->currentEpisodeInfo->allLevels[0].answer, "CHAT");
    EXPECT_EQ(screen.row->answerChars.size(), 4u);
}

TEST_F(LevelReading, ShowsTheFirstFourPicturesAndLeavesFramesPastThePicturesAsTheyWere) {
    auto level = [](const char* number, std::vector<std::string> pictures) {
        // The extra pair of braces makes localizedAnswers an array holding one object. With one
        // pair fewer, nlohmann::json would see a list of key and value pairs and build a plain
        // object.
        return nlohmann::json{{"levelNumber", number},
                              {"allPictures", pictures},
                              {"localizedAnswers", {{{"languageCode", "EN"}, {"answer", "CAT"}}}}};
    };
    nlohmann::json asset = {
        {"episodeNumber", 1},
        {"allLevels", {level("1", {"P/1", "P/2", "P/3", "P/4", "P/5"}), level("2", {"Q/1", "Q/2"})}}};
    WriteFile("Levels/Episode-1.json", asset.dump());
    auto frames = [&] {
        std::string out;
        for (auto& f : screen.grid->pictureFrames) out += f->sprite + " ";
        return out;
    };
    auto* gridRect = screen.grid->GetComponent<engine::RectTransform>();
    // Stands for a scale left over from earlier; loading a level has to bring the grid back to 1.
    gridRect->SetLocalScale({2, 2, 2});
    PlayAndClean(1, 1);
    EXPECT_EQ(frames(), "P/1 P/2 P/3 P/4 ");
    EXPECT_EQ(gridRect->localScale, (engine::Vec3{1, 1, 1}));
    // Level 1 had five pictures for four frames, so P/5 was not shown. Level 2 has two, which
    // replace the first two frames, while the last two keep P/3 and P/4 from level 1.
    PlayAndClean(1, 2);
    EXPECT_EQ(frames(), "Q/1 Q/2 P/3 P/4 ");
}

TEST_F(LevelReading, BuildsThePoolFromTheUpperCasedAnswerAndOneSlotPerCharacter) {
    WriteEpisode(1, {{"1", {{"EN", "bOoK"}}}, {"2", {{"EN", "ÉTÉ"}}}});
    PlayAndClean(1, 1);
    // The pool gets the upper-cased answer, and the row gets one slot per letter: "ÉTÉ" gives
    // three although it is five bytes long.
    EXPECT_EQ(screen.pool->thisLevelAnswer, "BOOK");
    EXPECT_EQ(screen.row->answerChars.size(), 4u);
    PlayAndClean(1, 2);
    EXPECT_EQ(screen.pool->thisLevelAnswer, "ÉTÉ");
    EXPECT_EQ(screen.row->answerChars.size(), 3u);
}

TEST_F(LevelReading, ALetterWithACombiningMarkIsOneTileOneSlotAndOneRevealedLetter) {
    // "été" stored decomposed plays as the composed word; q with a tilde has no composed form
    // and stays one letter of two code points.
    WriteEpisode(1, {{"1", {{"EN", "e\u0301te\u0301"}}}, {"2", {{"EN", "q\u0303at"}}}});
    PlayAndClean(1, 1);
    EXPECT_EQ(GamePlay::thisLevel->answer, "été");
    EXPECT_EQ(screen.pool->thisLevelAnswer, "ÉTÉ");
    EXPECT_EQ(screen.row->answerChars.size(), 3u);

    SetLevel(1, 2);
    StartGame();
    ASSERT_EQ(screen.row->answerChars.size(), 3u);
    int tiles = 0;
    // The shuffle can put the tile on any button, so all are searched. Fillers are single letters
    // from A to Z and cannot add a second match, which is why exactly one is expected.
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) tiles += Key(i)->txtChar->text == "Q\u0303";
    EXPECT_EQ(tiles, 1);
    Spell("Q\u0303A");
    EXPECT_EQ(RowText(), "Q\u0303A_");
    EXPECT_EQ(Slot(0)->GetCharacter(), "Q\u0303");
    // The untouched third slot counts as wrong, and it is the only one. The reveal below therefore
    // has a single slot to pick, needs no seed, and completes the word.
    EXPECT_TRUE(screen.row->GetAllWrongAnswerInputs() == std::vector<AnswerChar*>{Slot(2)});
    screen.pool->RevealLetter();
    EXPECT_EQ(RowText(), "Q\u0303AT");
    EXPECT_TRUE(screen.levelComplete->IsShown());
}

TEST_F(LevelReading, WarnsOnceAboutARepeatedLevelNumberAndPlaysTheFirst) {
    WriteEpisode(1, {{"1", {{"EN", "CAT"}}},
                     {"2", {{"EN", "FIRST"}}},
                     {"2", {{"EN", "SECOND"}}},
                     {"2", {{"EN", "THIRD"}}},
                     {"3", {{"EN", "SUN"}}}});
    engine::LogCapture log;
    PlayAndClean(1, 2);
    EXPECT_EQ(GamePlay::thisLevel->answer, "FIRST");
    PlayAndClean(1, 3);
    // Number "2" occurs three times and the episode serves two plays, yet there is one warning in
    // total. The next check shows that it is the one about the repeated number.
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "Levels/Episode-1: more than one level is numbered \"2\""), 1u);
}

TEST_F(LevelReading, ParsesEpisodeAssetsWithoutThrowingAndNamesWhatIsWrong) {
    struct Case {
        const char* text;
        bool loads;
        const char* reason;
    };
    // The first five texts are rejected as a whole, each with a reason naming the part at fault.
    // The last one loads because its faults lie inside single entries.
    const Case cases[] = {
        {"{ not json", false, "not valid JSON"},
        {"[1, 2]", false, "top level"},
        {R"({"allLevels": []})", false, "episodeNumber"},
        {R"({"episodeNumber": "1", "allLevels": []})", false, "episodeNumber"},
        {R"({"episodeNumber": 1, "allLevels": {}})", false, "allLevels"},
        {R"({"episodeNumber": 1, "allLevels": [7, {"levelNumber": 1}, {"levelNumber": "2",
            "localizedAnswers": [{"languageCode": "EN"}, {"languageCode": "EN", "answer": "OK"}]}]})",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        engine::LogCapture log;
        auto info = LevelInfo::Parse(c.text, "test", &error);
        EXPECT_EQ(static_cast<bool>(info), c.loads);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (info) {
            // The bad entries are skipped or left unmatched, each with a warning.
            ASSERT_EQ(info->allLevels.size(), 2u);
            // Of the three entries the 7 is dropped and both objects stay, hence a size of two.
            // Level "2" loses the answer that has no text and keeps "OK". The level numbered with
            // the JSON number 1 stays in the list but cannot be found as "1".
            EXPECT_EQ(info->FindLevel("2")->localizedAnswers.size(), 1u);
            EXPECT_EQ(info->FindLevel("1"), nullptr);
            for (const char* warning :
                 {"entry 0 is not an object", "levelNumber is not a text", "lacks its languageCode"})
                EXPECT_EQ(log.Count(engine::LogLevel::WARNING, warning), 1u) << warning;
        }
    }
}

// ---- a level that cannot be played ----

class UnplayableLevel : public LevelReading {};

TEST_F(UnplayableLevel, ShowsTheMessageLogsOneErrorAndStillLeadsHome) {
    struct Case {
        const char* name;
        // Runs on the rebuilt fixture before the game starts. An empty body leaves episode 1
        // without a file, which is the missing asset case.
        std::function<void(UnplayableLevel&)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"missing asset", [](UnplayableLevel&) {}, "missing"},
        {"unparsable asset",
         [](UnplayableLevel& t) { t.WriteFile("Levels/Episode-1.json", "{\"episodeNumber\": 1,"); },
         "not valid JSON"},
        {"not an episode", [](UnplayableLevel& t) { t.WriteFile("Levels/Episode-1.json", "{\"levels\": []}"); },
         "not an episode asset"},
        {"no such level",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"2", {{"EN", "CAT"}}}});
         },
         "no level numbered"},
        {"no answer in the language",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"1", {{"FR", "CHAT"}}}});
         },
         "no answer for this language"},
        {"empty answer",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"1", {{"EN", ""}}}});
         },
         "the answer is empty"},
        {"answer of spaces",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"1", {{"EN", "   "}}}});
         },
         "only spaces"},
        {"answer with NUL",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"1", {{"EN", std::string("CA\0T", 4)}}}});
         },
         "U+0000"},
        {"answer turned right to left",
         [](UnplayableLevel& t) {
             t.WriteEpisode(1, {{"1", {{"EN", "\u202ECAT"}}}});
         },
         "format character U+202E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new scene, so that no popup, kept episode or asset carries over. The
        // calls stay paired with the test framework's own: its SetUp is undone by the first
        // TearDown here, and its final TearDown ends the last SetUp.
        TearDown();
        SetUp();
        c.prepare(*this);
        // Created after prepare and before StartGame, so the count covers the start of the level
        // and nothing from the set-up.
        engine::LogCapture log;
        StartGame();
        EXPECT_FALSE(GamePlay::thisLevel);
        ASSERT_EQ(log.Count(engine::LogLevel::ERROR), 1u);
        // The assertion before this guarantees that there is a line to take. The error is expected
        // to be the last line logged, and it has to name the asset, the level, the language code
        // and the reason together.
        const std::string& line = log.Lines().back().text;
        for (const char* part : {"Levels/Episode-1", "Level 1", "\"EN\"", c.reason})
            EXPECT_NE(line.find(part), std::string::npos) << line;
        EXPECT_TRUE(screen.commonPopup->ActiveInHierarchy());
        EXPECT_EQ(screen.commonPopup->GetComponent<CommonPopup>()->txtMessage->text,
                  GamePlay::kLevelNotLoadedMessage);

        // Nothing to check and no hint to buy on a level that is not there.
        screen.play->VerifyAnswer();
        // These calls run with thisLevel empty, so each has to return without touching a slot, a
        // button or a popup.
        screen.pool->RevealLetter();
        screen.pool->RemoveExtraLetters();
        screen.pool->OnRevealLetterButtonPressed();
        EXPECT_FALSE(screen.revealPopup->IsShown());

        // Back closes the message, back again leaves the game screen.
        PassLock();
        BackKey();
        Wait(UIExtentions::kCloseDelay);
        EXPECT_FALSE(screen.commonPopup->ActiveInHierarchy());
        // The lock from the first back press has to run out, or the second press could be refused.
        // The message is already closed by then, so this press reaches the game screen.
        PassLock();
        BackKey();
        Wait(0.2 + UIExtentions::kCloseDelay);
        EXPECT_FALSE(screen.gameScreen->IsShown());
        EXPECT_TRUE(screen.homeScreen->ActiveInHierarchy());
    }
}

TEST_F(UnplayableLevel, TheGameScreensBackButtonLeadsHomeUnderTheMessage) {
    // No episode is written in this test, so the start fails on the missing asset and brings up
    // the message.
    StartGame();
    ASSERT_TRUE(screen.commonPopup->ActiveInHierarchy());
    PassLock();
    // Calls the screen's own handler while the message is still up. Unlike the back key, which
    // closes the message first, this leads home in one step.
    screen.play->OnBackButtonPressed();
    Wait(0.1 + UIExtentions::kCloseDelay);
    EXPECT_TRUE(screen.homeScreen->ActiveInHierarchy());
    EXPECT_FALSE(screen.gameScreen->IsShown());
}

TEST_F(LevelReading, AnAnswerLongerThanThePoolDealsThePoolsWorthAndNamesTheLevel) {
    WriteEpisode(1, {{"1", {{"EN", "ABCDEFGHIJKLMN"}}}});
    engine::LogCapture log;
    PlayAndClean(1, 1);
    ASSERT_TRUE(GamePlay::thisLevel);
    // The level still loads: the error reports the length but does not make the level unplayable.
    // The row keeps all fourteen slots, while the pool stops at its twelve buttons.
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, "Level 1 of Levels/Episode-1"), 1u);
    EXPECT_EQ(screen.row->answerChars.size(), 14u);
    // The whole list is shuffled first, so any twelve of the fourteen letters, each once.
    std::set<std::string> dealt;
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) {
        EXPECT_NE(std::string("ABCDEFGHIJKLMN").find(*Key(i)->defaultChar), std::string::npos);
        dealt.insert(*Key(i)->defaultChar);
    }
    // Twelve different letters on twelve buttons, all found in the answer, mean that no letter was
    // dealt twice and no filler was mixed in.
    EXPECT_EQ(dealt.size(), 12u);
}

// ---- picture zoom ----

TEST_F(LevelReading, APictureZoomsInAndOutOnTapsOutsideTheLock) {
    WriteNumberedEpisode(1, 1);
    SetLevel(1, 1);
    // The screen has to be shown for the frame to take taps and for its animator to step, so the
    // level is started in full and not just loaded through PlayAndClean.
    StartGame();
    engine::SceneObject* frame = screen.gameScreen->FindDescendant("frame-0");
    auto* zoom = frame->GetComponent<PictureZoom>();
    auto* animator = frame->GetComponent<engine::Animator>();
    Tap(frame);
    // The animator moves to its new state as a frame runs, so the state name is read after a step.
    Step();
    EXPECT_TRUE(zoom->isZoomed);
    EXPECT_EQ(animator->CurrentStateName(), "ZoomIn");
    EXPECT_EQ(zoom->frameParent->SiblingIndex(), 3);  // raised above the other three
    Tap(frame);                                       // inside the lock: refused
    EXPECT_TRUE(zoom->isZoomed);
    PassLock();
    // The same tap that zoomed in now zooms out, as the lock has passed. The frame's parent stays
    // last among its siblings, so the picture remains above the others while it shrinks.
    Tap(frame);
    Step();
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_EQ(animator->CurrentStateName(), "ZoomOut");
    EXPECT_EQ(zoom->frameParent->SiblingIndex(), 3);  // raised above the other three
}
