// The level loader: episode cache, level and answer lookup, and the set-up of the play screen.
#include "game/puzzle/LevelReader.h"

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LetterText.h"
#include "game/puzzle/PuzzleGrid.h"
#include "game/shell/UIController.h"

// Reading a level goes from the UIController's episode and level numbers, through the cached
// episode asset, to the answer in the current language, and then to the picture grid, the letter
// pool and the answer row. ReadLevel drives this and calls LoadLevelInfoData first, which replaces
// the cache only when its episode number differs from the wanted one. Every check that can refuse
// a level comes before the first widget is touched, so a failed read leaves the screen as it was.
// The chosen answer is written into the cached level itself.
void LevelReader::OnCreate() {
    if (!Instance) Instance = this;
}

void LevelReader::LoadLevelInfoData() {
    UIController* ui = UIController::Instance();
    int episode = ui ? ui->currentEpisode : 1;
    // The number compared is the one stored inside the asset, not the one in its path, so an asset
    // that disagrees with its path never counts as cached.
    if (currentEpisodeInfo && currentEpisodeInfo->episodeNumber == episode) return;
    // A failed load empties the cache, so the next read tries the asset again.
    currentEpisodeInfo = LevelInfo::Load(episode, &loadError_);
    if (!currentEpisodeInfo) return;
    // Reached only after a real load, so starting another level of a cached episode does not
    // repeat these warnings.
    for (const std::string& number : currentEpisodeInfo->RepeatedLevelNumbers())
        engine::LogWarning(engine::Format("{}: more than one level is numbered \"{}\"; the first one is played",
                                          LevelInfo::PathFor(episode), number));
}

std::shared_ptr<Level> LevelReader::ReadLevel() {
    UIController* ui = UIController::Instance();
    // Without a UIController, episode 1 and level 1 are read.
    const int episode = ui ? ui->currentEpisode : 1;
    const int levelInEpisode = ui ? ui->currentLevel : 1;
    const std::string levelNumber = std::to_string(levelInEpisode);
    const std::string language = engine::Phrases().GetTranslation("UI/idioma");
    const std::string asset = LevelInfo::PathFor(episode);

    auto fail = [&](std::string reason) -> std::shared_ptr<Level> {
        lastError_ = engine::Format("Level {} of {} (language \"{}\") could not be loaded: {}", levelNumber, asset,
                                    language, reason);
        engine::LogError(lastError_);
        return nullptr;
    };

    // Cleared first so that the reason from an earlier read cannot be reported for this one.
    loadError_.clear();
    LoadLevelInfoData();
    if (!currentEpisodeInfo) return fail(loadError_.empty() ? "no episode asset" : loadError_);
    // Only a warning: the level is still looked up and played from the asset that was loaded.
    if (currentEpisodeInfo->episodeNumber != episode)
        engine::LogWarning(engine::Format("{} holds episode {}; it is read again at every level start", asset,
                                          currentEpisodeInfo->episodeNumber));

    Level* level = currentEpisodeInfo->FindLevel(levelNumber);
    if (!level) return fail("the episode has no level numbered \"" + levelNumber + "\"");

    const LocalizedAnswer* localized = nullptr;
    // The first entry with exactly this code wins, and no other language stands in when none
    // matches.
    for (const LocalizedAnswer& a : level->localizedAnswers) {
        if (a.languageCode == language) {
            localized = &a;
            break;
        }
    }
    if (!localized) return fail("the level has no answer for this language");
    // Checked before the cached level is changed, so a refused answer leaves the level's previous
    // one in place.
    if (auto problem = LetterText::AnswerProblem(localized->answer)) return fail(*problem);
    // Composing comes before ToUpper, which maps single code points: an e followed by U+0301
    // becomes the one code point é and then É.
    level->answer = LetterText::Nfc(localized->answer);
    lastError_.clear();

    // The returned level shares ownership of its episode, so it stays valid when the cache
    // moves on to another episode.
    std::shared_ptr<Level> result(currentEpisodeInfo, level);

    if (level->allPictures.empty())
        engine::LogWarning(engine::Format("Level {} of {}: no pictures; the grid stays empty", levelNumber, asset));
    if (puzzleGrid) puzzleGrid->PreparePuzzleGrid(level->allPictures);

    GamePlay* play = GamePlay::Instance();
    // Either panel may be absent; its set-up is then skipped and the level is still returned.
    InputPanel* pool = play ? play->inputPanel.get() : nullptr;
    AnswerPanel* row = play ? play->answerPanel.get() : nullptr;
    const std::string upper = LetterText::ToUpper(level->answer);
    if (pool) {
        // Too many letters do not stop the level: the error is logged and the pool still receives
        // the whole answer.
        size_t letters = LetterText::Count(upper);
        if (letters > pool->puzzleCharaterButtons.size())
            engine::LogError(
                engine::Format("Level {} of {}: the \"{}\" answer has {} letters, more than the pool's {} buttons; "
                               "only the first {} are dealt",
                               levelNumber, asset, language, letters, pool->puzzleCharaterButtons.size(),
                               pool->puzzleCharaterButtons.size()));
        pool->PrepareInputPanel(upper);
    }
    if (row) {
        if (engine::SceneObject* rowObject = &row->Owner(); !rowObject->IsShown()) rowObject->SetActive(true);
        // Slots are counted in letters, not bytes: "ñu" takes three bytes in UTF-8 but gets two
        // slots.
        row->PrepareAnswerPanel(static_cast<int>(LetterText::Count(level->answer)));
    }
    return result;
}

// Nothing follows the wait, so the cached episode and any level already handed out stay as they
// are.
engine::Routine LevelReader::UnloadLevel() { co_await engine::WaitForSeconds(0.05f); }
