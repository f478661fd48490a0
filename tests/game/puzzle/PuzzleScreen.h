// The game screen of the game's own "Main" scene, and the screens and popups it opens, by part:
// what the puzzle tests and benchmarks tap and read.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CurrencyManager.h"
#include "game/coins/GetMoreCoins.h"
#include "game/profile/AudioController.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LevelReader.h"
#include "game/puzzle/PictureZoom.h"
#include "game/puzzle/PuzzleGrid.h"
#include "game/puzzle/RemoveLetters.h"
#include "game/puzzle/RevealLetter.h"
#include "game/shell/CommonPopup.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"
#include "scenes/Config.h"

struct PuzzleScreen {
    static constexpr int kPoolSize = scenes::config::kPoolSize;

    engine::SceneObject* homeScreen = nullptr;
    engine::SceneObject* gameScreen = nullptr;
    /// The answer row's parent, which the tutorial's last step moves the overlay behind.
    engine::SceneObject* playArea = nullptr;
    engine::SceneObject* slotTemplate = nullptr;
    engine::SceneObject* helpPanel = nullptr;
    engine::SceneObject* btnBack = nullptr;
    engine::SceneObject* btnRevealLetter = nullptr;
    engine::SceneObject* btnRemoveLetters = nullptr;
    engine::SceneObject* revealPopup = nullptr;
    engine::SceneObject* removePopup = nullptr;
    engine::SceneObject* moreCoinsPopup = nullptr;
    engine::SceneObject* commonPopup = nullptr;
    engine::SceneObject* levelComplete = nullptr;
    engine::SceneObject* ratePopup = nullptr;

    UIController* controller = nullptr;
    GamePlay* play = nullptr;
    LevelReader* reader = nullptr;
    PuzzleGrid* grid = nullptr;
    InputPanel* pool = nullptr;
    AnswerPanel* row = nullptr;
    Help* help = nullptr;

    /// Finds the parts in a built "Main".
    void Find() {
        controller = UIController::Instance();
        homeScreen = controller->homeScreen.get();
        gameScreen = controller->gameScreen.get();
        revealPopup = controller->revealLetterPopup.get();
        removePopup = controller->removeLettersPopup.get();
        moreCoinsPopup = controller->getMoreCoinsPopup.get();
        commonPopup = controller->commonPopup.get();
        levelComplete = controller->levelCompleteScreen.get();
        ratePopup = controller->ratePopup.get();

        play = gameScreen->GetComponent<GamePlay>();
        reader = play->levelReader.get();
        grid = reader->puzzleGrid.get();
        pool = play->inputPanel.get();
        row = play->answerPanel.get();
        playArea = row->widthContent ? &row->widthContent->Owner() : row->Owner().Parent();
        slotTemplate = row->answerButtonTemplate.get();
        helpPanel = play->helpPanel.get();
        help = helpPanel->GetComponent<Help>();
        btnBack = gameScreen->FindDescendant("btnBack");
        btnRevealLetter = gameScreen->FindDescendant("btnRevealLetter");
        btnRemoveLetters = gameScreen->FindDescendant("btnRemoveLetters");
    }
};
