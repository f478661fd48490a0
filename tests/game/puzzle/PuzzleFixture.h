// The puzzle tests' fixture: the minimal game screen of PuzzleScreen.h on a headless engine, with
// episode assets written into a temporary content folder.
//
//   class MyTest : public PuzzleFixture {};
//   TEST_F(MyTest, Something) {
//       WriteEpisode(1, {{"1", {{"EN", "CAT"}}}});
//       StartGame();                      // shows the game screen and waits for the level
//       TapText("C"); ...
//   }
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PuzzleScreen.h"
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

class PuzzleFixture : public ::testing::Test {
public:
    std::filesystem::path content;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
    PuzzleScreen screen;

    static inline const char* kPhrases = R"({
      "languages": ["English", "French", "Swedish"],
      "terms": { "UI/idioma": { "English": "EN", "French": "FR", "Swedish": "SV" } } })";

    void SetUp() override {
        static std::atomic<int> counter{0};
        content = std::filesystem::temp_directory_path() /
                  ("puzzle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "Levels");
        std::filesystem::create_directories(content / "Localization");
        WriteFile("Localization/Phrases.json", kPhrases);
        for (const std::string& clip : AudioController::ClipFieldNames())
            WriteFile(AudioController::ClipPath(clip) + ".wav", "");

        platform.SetScreenSize({900, 1600});
        engine::EngineOptions options;
        options.contentDir = content;
        options.seed = 1234;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        screen.Build(engine->GetScene());
        AudioController::Instance()->LoadDefaultClips();
        Step();  // start hooks: the home screen is shown
    }

    void TearDown() override {
        ui.reset();
        engine.reset();
        GamePlay::thisLevel.reset();
        LevelReader::Instance.Reset();
        InputManager::isTouchAvailable = true;
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }

    // ---- content ----
    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::path file = content / relative;
        std::filesystem::create_directories(file.parent_path());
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
