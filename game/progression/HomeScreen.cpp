// The home screen: refresh from the saved progress, and the play button.
#include "game/progression/HomeScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "game/profile/AudioController.h"
#include "game/progression/PictureFrames.h"
#include "game/puzzle/LevelInfo.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

ENGINE_INVOCABLE(HomeScreen, ActivateGamePlay);
ENGINE_INVOCABLE(HomeScreen, SetCurrentLevelUIOnHomeScreen);

void HomeScreen::OnShow() {
    Invoke("SetCurrentLevelUIOnHomeScreen", 0.2f);
    languageChanged_ = engine::Phrases().OnLocalizeEvent.Subscribe(this, &HomeScreen::OnLanguageChanged);
}

void HomeScreen::OnHide() {
    if (engine::SceneObject* panel = progressContent.get()) panel->SetActive(false);
    languageChanged_.Disconnect();
}

void HomeScreen::OnLanguageChanged() {
    // By then the screen manager has loaded the new language's saved progress.
    Invoke("SetCurrentLevelUIOnHomeScreen", 1.0f);
}

void HomeScreen::SetCurrentLevelUIOnHomeScreen() {
    UIController* ui = UIController::Instance();
    const int episode = ui->currentProgressEpisode;
    const int level = ui->currentProgressLevel;
    const int n = ui->AbsoluteLevel(episode, level);

    if (engine::Text* text = txtLevel.get()) text->SetText(std::to_string(n));

    // The saved progress comes from the store: an episode outside the game is refused before it
    // makes a path, like a missing asset.
    if (episode < 1 || episode > ui->totalEpisodes) {
        engine::LogError(
            engine::Format("HomeScreen: saved episode {} is not one of the {} episodes", episode, ui->totalEpisodes));
        return;
    }
    std::shared_ptr<LevelInfo> info = LevelInfo::Load(episode);
    if (!info) return;  // logged by the loader; the panel stays hidden, the current level as it is

    // No level with that number: the frames keep their pictures, the rest goes on.
    ShowLevelPictures(pictureFrames, info->FindLevel(std::to_string(level)));
    if (engine::SceneObject* panel = progressContent.get()) panel->SetActive(true);

    // Ends any replay picked on the level screen: play goes on from the saved progress.
    ui->currentPlayingLevel = n;
    ui->currentLevel = level;
    ui->currentEpisode = episode;
}

void HomeScreen::OnPlayButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlayLevelCompleteSound();
    DisableHomeScreen();
}

void HomeScreen::DisableHomeScreen() {
    // Delay 0: the switch happens on a later frame, not inside the tap.
    Invoke("ActivateGamePlay", 0);
}

void HomeScreen::ActivateGamePlay() {
    UIExtentions::Deactivate(&Owner());
    UIExtentions::Activate(UIController::Instance()->gameScreen);
}
