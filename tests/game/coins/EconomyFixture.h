// The coin and progression tests run on the game's "Main" scene, with a pack of tiny episodes
// the test writes (every picture names where it comes from) and a small phrase table.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CurrencyManager.h"
#include "game/profile/AudioController.h"
#include "tests/game/MainFixture.h"

namespace economytest {

inline constexpr const char* kPhrases = R"({
  "languages": ["English", "French"],
  "terms": {
    "UI/idioma": { "English": "EN", "French": "FR" },
    "UI/episode": { "English": "Episode", "French": "Episode FR" },
    "UI/level": { "English": "Level", "French": "Niveau" }
  }
})";

/// "Pictures/e<episode>-l<level>-<i>": every picture names where it comes from.
inline std::string PicturePath(int episode, int level, int i) {
    return "Pictures/e" + std::to_string(episode) + "-l" + std::to_string(level) + "-" + std::to_string(i);
}

class EconomyFixture : public maintest::MainFixture {
protected:
    std::unique_ptr<maintest::LevelsPack> pack;
    CurrencyManager* wallet = nullptr;
    engine::SceneObject* managers = nullptr;
    /// Episodes written as assets before the engine starts (levels 1..levelsInAssets each), unless
    /// the test wrote one itself (WriteEpisode).
    std::vector<int> episodesInAssets = {1, 2, 3};
    int levelsInAssets = 20;
    /// The episodes the screen manager counts, whatever the assets hold.
    int totalEpisodes = 12;

    void SetUp() override {
        MainFixture::SetUp();
        AudioController::ClearPlayed();
        phrases = kPhrases;
        language = "English";
        pack = std::make_unique<maintest::LevelsPack>();
    }

    void TearDown() override {
        MainFixture::TearDown();
        pack.reset();
    }

    std::filesystem::path EpisodeFile(int episode) const {
        return pack->Levels() / ("Episode-" + std::to_string(episode) + ".json");
    }
    void WriteEpisode(int episode, int levels) {
        std::ofstream out(EpisodeFile(episode));
        out << "{\"episodeNumber\": " << episode << ", \"episodeName\": \"E" << episode << "\", \"allLevels\": [";
        for (int l = 1; l <= levels; ++l) {
            out << (l > 1 ? "," : "") << "{\"levelNumber\": \"" << l << "\", \"allPictures\": [";
            for (int i = 0; i < 4; ++i) out << (i ? "," : "") << "\"" << PicturePath(episode, l, i) << "\"";
            out << "], \"answer\": \"CAT\", \"localizedAnswers\": [{\"languageCode\": \"EN\", \"answer\": \"CAT\"}]}";
        }
        out << "]}";
    }

    /// A text widget on a new child (a rectangle with a Text).
    static engine::Text* MakeText(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                  std::string value = {}) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>();
        auto* t = o->AddComponent<engine::Text>();
        t->text = std::move(value);
        return t;
    }

    /// Builds and loads the scene; the screen manager's start step has run when it returns.
    void Load() {
        for (int e : episodesInAssets)
            if (!std::filesystem::exists(EpisodeFile(e))) WriteEpisode(e, levelsInAssets);
        auto testBuild = std::move(extraBuild);
        extraBuild = [this, testBuild](engine::Scene& scene) {
            controller->totalEpisodes = totalEpisodes;
            managers = scene.FindObject("Managers");
            wallet = CurrencyManager::Instance();
            if (testBuild) testBuild(scene);
        };
        LoadMain(pack->Root());
        extraBuild = testBuild;
    }

    /// Opens the touch lock again (as its timed reopening would).
    void ReleaseLock() { InputManager::Instance()->EnableTouch(); }

    size_t SoundMark() const { return AudioController::PlayedCount(); }
    static std::vector<std::string> SoundsSince(size_t mark) { return AudioController::PlayedSince(mark); }
};

}  // namespace economytest
