// The screen manager's progress side: the saved progress per phrase language, the current
// level, level completion and level selection.
#include <algorithm>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "game/coins/CurrencyManager.h"
#include "game/profile/AudioController.h"
#include "game/progression/LevelComplete.h"
#include "game/puzzle/GamePlay.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

namespace {

const std::string kEpisodeKey = "currentEpisode_";
const std::string kLevelKey = "currentLevel_";

/// A stored value outside 1..limit (a damaged store, or a pack made smaller since it was
/// written) is brought into range, so the level that loads is one that exists.
int ClampStored(int value, int limit, const std::string& key) {
    int top = std::max(limit, 1);
    int clamped = std::clamp(value, 1, top);
    if (clamped != value)
        engine::LogWarning(
            engine::Format("Saved progress \"{}\" = {} is outside 1..{}; using {}", key, value, top, clamped));
    return clamped;
}

}  // namespace

std::string UIController::GetPhraseLanguageCode() { return engine::Phrases().GetTranslation("UI/idioma"); }

int UIController::AbsoluteLevel(int episode, int level) const { return (episode - 1) * levelsPerEpisode + level; }

void UIController::ReadSavedProgress() {
    std::string code = GetPhraseLanguageCode();
    engine::SettingsStore& store = engine::Store();
    currentProgressEpisode = ClampStored(store.GetInt(kEpisodeKey + code, 1), totalEpisodes, kEpisodeKey + code);
    currentProgressLevel = ClampStored(store.GetInt(kLevelKey + code, 1), levelsPerEpisode, kLevelKey + code);
}

void UIController::LoadProgress() {
    ReadSavedProgress();
    currentEpisode = currentProgressEpisode;
    currentLevel = currentProgressLevel;
    currentPlayingLevel = AbsoluteLevel(currentProgressEpisode, currentProgressLevel);
    totalPlayedLevel = currentPlayingLevel;
}

void UIController::OnLanguageChanged() {
    ReadSavedProgress();
    // The absolute numbers wait for the home screen's refresh.
    currentEpisode = currentProgressEpisode;
    currentLevel = currentProgressLevel;
}

void UIController::OnLevelCompleted() {
    solvedLastLevel = currentEpisode >= totalEpisodes && currentLevel >= levelsPerEpisode;
    if (currentLevel < levelsPerEpisode) {
        currentLevel += 1;
    } else if (currentEpisode < totalEpisodes) {
        currentEpisode += 1;
        currentLevel = 1;
    }
    // The very last level stays current: nothing wraps.
    currentPlayingLevel = AbsoluteLevel(currentEpisode, currentLevel);
    totalPlayedLevel = AbsoluteLevel(currentProgressEpisode, currentProgressLevel);
    // A replayed earlier level leaves the saved progress where it is.
    if (currentPlayingLevel > totalPlayedLevel) {
        currentProgressLevel = currentLevel;
        currentProgressEpisode = currentEpisode;
    }
    std::string code = GetPhraseLanguageCode();
    {
        // Episode and level are one position: a kill between the two writes must not leave the
        // new episode with the old level (twenty levels ahead) or the reverse. The level's coin
        // reward, shown by the level complete screen a moment later, is stored with them.
        engine::SettingsStore::Batch batch(engine::Store());
        engine::Store().SetInt(kEpisodeKey + code, currentProgressEpisode);
        engine::Store().SetInt(kLevelKey + code, currentProgressLevel);
        if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->SaveReward(LevelComplete::kCoinReward);
    }

    UIExtentions::Activate(levelCompleteScreen);
    AudioController::Instance()->PlayLevelUpSound();
}

void UIController::LoadSelectedLevel(int episodeNumber, int levelNumber) {
    currentEpisode = episodeNumber;
    currentLevel = levelNumber;
    currentPlayingLevel = AbsoluteLevel(episodeNumber, levelNumber);
    GamePlay::Instance()->LoadLevel();
}

void UIController::ClearCache() {
    engine::Resources().UnloadUnusedAssets();
#if defined(__GLIBC__)
    // The full collection: hand the freed memory back at once rather than bit by bit in play.
    malloc_trim(0);
#endif
}
