// The screen manager's screens and popups: the name each screen's root carries in "Main", and the
// slot of UIController that holds it.
#pragma once

#include "engine/scene/SceneObject.h"
#include "game/shell/UIController.h"

namespace scenes {

struct ScreenSlot {
    const char* name;
    engine::Ref<engine::SceneObject> UIController::*screen;
};

inline constexpr ScreenSlot kScreenSlots[] = {
    {"HomeScreen", &UIController::homeScreen},
    {"GameScreen", &UIController::gameScreen},
    {"EpisodeScreen", &UIController::episodeScreen},
    {"LevelScreen", &UIController::levelScreen},
    {"Settings", &UIController::settingScreen},
    {"SelectLanguage", &UIController::selectLanguageScreen},
    {"QuitGame", &UIController::quitGameScreen},
    {"CommonPopup", &UIController::commonPopup},
    {"RevealCharacterPopup", &UIController::revealLetterPopup},
    {"RemoveLettersPopup", &UIController::removeLettersPopup},
    {"GetMoreCoins", &UIController::getMoreCoinsPopup},
    {"LevelComplete", &UIController::levelCompleteScreen},
    {"RatePopup", &UIController::ratePopup},
};

}  // namespace scenes
