// The play controller: level starts, letter moves, the check of the word, leaving the screen.
#include "game/puzzle/GamePlay.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/AudioController.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LetterText.h"
#include "game/puzzle/LevelReader.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

ENGINE_INVOCABLE(GamePlay, LoadLevel);

namespace {

Help* HelpOf(const engine::Ref<engine::SceneObject>& panel) { return panel ? panel->GetComponent<Help>() : nullptr; }

}  // namespace

void GamePlay::OnShow() { Invoke("LoadLevel", 0.1f); }

void GamePlay::OnHide() {
    // Leaving in the middle of the tutorial: put the screen back as it was without it. The next
    // level start shows it again from step 1 while "HelpShown" is still absent.
    if (helpPanel && helpPanel->IsShown()) {
        if (Help* help = HelpOf(helpPanel)) help->AbortHelp();
        if (isHelpLevel && inputPanel) inputPanel->ResetHelp();
    }
}

void GamePlay::LoadLevel() {
    UIController* ui = UIController::Instance();
    // The rate prompt can open only at the eleventh level start of a run.
    if (veces == 10 && engine::Store().GetInt("rate", 0) == 0 && ui) UIExtentions::Activate(ui->ratePopup);
    if (txtLevel && ui) txtLevel->SetText(std::to_string(ui->currentPlayingLevel));

    placedSlots_.clear();
    thisLevel = levelReader ? levelReader->ReadLevel() : nullptr;
    if (thisLevel) {
        CheckForHelp();
    } else {
        if (!levelReader) engine::LogError("GamePlay: no level reader; the level cannot be loaded");
        if (ui) ui->ShowMessage("", kLevelNotLoadedMessage);
    }
    ++veces;
}

void GamePlay::AddCharacterToAnswer(InputChar* inputChar) {
    if (!inputChar || inputChar->isEmpty()) return;
    if (AnswerChar* slot = answerPanel ? answerPanel->GetEmptyChar() : nullptr) {
        slot->SetChacter(inputChar->defaultChar.value_or(std::string()), inputChar->characterId);
        inputChar->SetEmpty();
        std::erase_if(placedSlots_, [slot](const engine::Ref<AnswerChar>& s) { return s.get() == slot; });
        placedSlots_.emplace_back(slot);
        if (AudioController* audio = AudioController::Instance()) audio->PlayInputSound();
        if (answerPanel->isAnswerPanelFull()) VerifyAnswer();
    }
    // The tutorial moves on after any tap on an available letter, even with the row full.
    if (isHelpActive && currentHelpStep == 1) {
        currentHelpStep = 2;
        if (Help* help = HelpOf(helpPanel)) help->ShowHelp(2);
    }
}

void GamePlay::RemoveCharacterFromAnswer(AnswerChar* answerChar) {
    if (answerPanel && answerPanel->isAnswerPanelFull()) answerPanel->ResetWrongAnswer();
    if (!answerChar || answerChar->isEmpty()) return;
    if (inputPanel) inputPanel->ResetInputChar(answerChar->inputCharacterId);
    answerChar->ResetCharacter();
    if (AudioController* audio = AudioController::Instance()) audio->PlayInputRevertSound();
    if (isHelpActive && currentHelpStep == 2) {
        currentHelpStep = 3;
        if (Help* help = HelpOf(helpPanel)) help->ShowHelp(3);
        if (inputPanel) inputPanel->HightlightForHelp();
    }
}

AnswerChar* GamePlay::LastPlacedSlot() const {
    for (auto it = placedSlots_.rbegin(); it != placedSlots_.rend(); ++it) {
        AnswerChar* slot = it->get();
        if (!slot || slot->IsDestroyed() || slot->isEmpty() || !slot->Owner().ActiveInHierarchy()) continue;
        auto* button = slot->Owner().GetComponent<engine::Button>();
        if (button && !button->interactable) continue;
        return slot;
    }
    return nullptr;
}

void GamePlay::VerifyAnswer() {
    if (!thisLevel || !answerPanel) return;
    std::string entered = LetterText::ToUpper(answerPanel->GetAnswerString());
    std::string answer = LetterText::ToUpper(thisLevel->answer);
    if (entered != answer) {
        // The letters stay where they are; the player takes some back to try again.
        answerPanel->OnWrongAnswerEntered();
        return;
    }
    UIController* ui = UIController::Instance();
    if (ui && ui->currentLevel == 1 && isHelpLevel) {
        if (inputPanel) inputPanel->ResetHelp();
        isHelpLevel = false;
    }
    if (ui) ui->OnLevelCompleted();
}

void GamePlay::OnBackButtonPressed() {
    InputManager* lock = InputManager::Instance();
    if (!lock || !lock->canInput(0.25f, true)) return;
    StartRoutine(DisableGamePlayScreen());
}

engine::Routine GamePlay::DisableGamePlayScreen() {
    if (LevelReader* reader = levelReader.get())
        co_await reader->UnloadLevel();
    else
        co_await engine::WaitForSeconds(0.05f);
    ActivateHomeScreen();
}

void GamePlay::ActivateHomeScreen() {
    UIExtentions::Deactivate(&Owner());
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->homeScreen);
}

void GamePlay::OnLevelComplete() {
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->levelCompleteScreen);
}

void GamePlay::CheckForHelp() {
    if (engine::Store().HasKey("HelpShown")) return;
    isHelpActive = true;
    currentHelpStep = 1;
    // Showing the overlay runs its on-show, which shows step 1; an overlay already shown keeps
    // the step it shows.
    if (helpPanel) helpPanel->SetActive(true);
    isHelpLevel = true;
}
