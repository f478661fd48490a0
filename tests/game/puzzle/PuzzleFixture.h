// The puzzle tests' fixture: the game screen of the game's own "Main" on a headless engine, with
// episode assets written into the levels of a temporary copy of the pack.
//
//   class MyTest : public PuzzleFixture {};
//   TEST_F(MyTest, Something) {
//       WriteEpisode(1, {{"1", {{"EN", "CAT"}}}});
//       StartGame();                      // shows the game screen and waits for the level
//       TapText("C"); ...
//   }
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PuzzleScreen.h"
#include "tests/game/MainFixture.h"
#include "engine/core/Random.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/UISystem.h"
#include "game/puzzle/LetterText.h"

/// One answer per language code, by level number: {{"1", {{"EN", "CAT"}, {"FR", "CHAT"}}}}.
using EpisodeLevels = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

class PuzzleFixture : public maintest::MainFixture {
public:
    std::unique_ptr<maintest::LevelsPack> pack;
    PuzzleScreen screen;

    static inline const char* kPhrases = R"({
      "languages": ["English", "French", "Swedish"],
      "terms": { "UI/idioma": { "English": "EN", "French": "FR", "Swedish": "SV" } } })";

    void SetUp() override {
        MainFixture::SetUp();
        pack = std::make_unique<maintest::LevelsPack>();
        phrases = kPhrases;
        engineSeed = 1234;
        platform.SetScreenSize({900, 1600});
        LoadMain(pack->Root());
        // Each test writes its levels after the scene is built: the screen manager counts a pack
        // of the usual shape.
        controller->totalEpisodes = 12;
        controller->levelsPerEpisode = 20;
        screen.Find();
        Step();
    }

    void TearDown() override {
        MainFixture::TearDown();
        GamePlay::thisLevel.reset();
        LevelReader::Instance.Reset();
        pack.reset();
    }

    // ---- content ----
    /// Writes a new file in the pack (never through a link into the game's own content).
    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::path file = pack->Root() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }
    static nlohmann::json EpisodeJson(int number, const EpisodeLevels& levels) {
        nlohmann::json all = nlohmann::json::array();
        for (auto& [levelNumber, answers] : levels) {
            nlohmann::json localized = nlohmann::json::array();
            for (auto& [code, word] : answers) localized.push_back({{"languageCode", code}, {"answer", word}});
            all.push_back({{"levelNumber", levelNumber},
                           {"allPictures",
                            {"Pictures/" + levelNumber + "a", "Pictures/" + levelNumber + "b",
                             "Pictures/" + levelNumber + "c", "Pictures/" + levelNumber + "d"}},
                           {"answer", answers.empty() ? "" : answers.front().second},
                           {"localizedAnswers", localized}});
        }
        return {{"episodeNumber", number}, {"episodeName", "Episode " + std::to_string(number)}, {"allLevels", all}};
    }
    void WriteEpisode(int number, const EpisodeLevels& levels) {
        WriteFile("Levels/Episode-" + std::to_string(number) + ".json", EpisodeJson(number, levels).dump());
    }
    /// An episode whose level n has the answer "WORD" + n, in every phrase language.
    void WriteNumberedEpisode(int number, int levels) {
        EpisodeLevels all;
        for (int i = 1; i <= levels; ++i) {
            std::string w = "L" + std::to_string(number) + "X" + std::to_string(i);
            all.push_back({std::to_string(i), {{"EN", w}, {"FR", w}, {"SV", w}}});
        }
        WriteEpisode(number, all);
    }

    // ---- time and input ----
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform.Step(*engine);
    }
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    /// Waits out the touch lock.
    void PassLock() { Wait(0.3); }

    /// A finger's tap at the centre of `object`, delivered in the next frame.
    void Tap(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        platform.PushTap(engine::InputDispatcher::CanvasToScreen(engine->GetScene(), rect->WorldCenter()));
        Step();
    }
    /// The device back key, delivered in the next frame.
    void BackKey() {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::BACK_KEY;
        platform.PushEvent(e);
        Step();
    }
    /// Taps the first available pool button showing `letter`.
    void TapText(const std::string& letter) {
        for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) {
            if (Key(i)->txtChar->text == letter && Key(i)->txtChar->enabled) {
                Tap(&Key(i)->Owner());
                return;
            }
        }
        ADD_FAILURE() << "no pool button shows " << letter;
    }
    void Spell(const std::string& word) {
        for (const std::string& c : LetterText::Split(word)) TapText(c);
    }

    // ---- the screen ----
    /// Shows the game screen as the home screen's play button does, and waits for the level.
    void StartGame() {
        UIExtentions::Deactivate(screen.homeScreen);
        UIExtentions::Activate(screen.gameScreen);
        Wait(0.15);
    }
    void SetLevel(int episode, int level) {
        screen.controller->currentEpisode = episode;
        screen.controller->currentLevel = level;
        screen.controller->currentPlayingLevel = (episode - 1) * screen.controller->levelsPerEpisode + level;
    }
    void SkipTutorial() { engine->Store().SetInt("HelpShown", 1); }

    InputChar* Key(int i) const { return screen.pool->puzzleCharaterButtons[static_cast<size_t>(i)].get(); }
    AnswerChar* Slot(int i) const { return screen.row->answerChars[static_cast<size_t>(i)].get(); }
    std::string PoolText() const {
        std::string out;
        for (int i = 0; i < PuzzleScreen::kPoolSize; ++i)
            out += Key(i)->txtChar->text.empty() ? "_" : Key(i)->txtChar->text;
        return out;
    }
    /// The row as letters, "_" for an empty slot.
    std::string RowText() const {
        std::string out;
        for (auto& s : screen.row->answerChars) out += s->isEmpty() ? "_" : s->txtChar->text;
        return out;
    }
    std::vector<std::string> SoundsSince(size_t mark) const { return AudioController::PlayedSince(mark); }
};
