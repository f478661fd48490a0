// The level complete screen's sequence, progress circle and continue button.
#include "game/progression/LevelComplete.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/coins/CurrencyManager.h"
#include "game/localization/LocalizationExtention.h"
#include "game/profile/AudioController.h"
#include "game/profile/BGMusic.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

namespace {
bool InterstitialReady() { return AdManager::Instance()->isInterstitialAvailable(); }
void ShowInterstitialAd() { AdManager::Instance()->ShowInterstitial(); }
}  // namespace

ENGINE_INVOCABLE(LevelComplete, LevelCompleteAnimation);
ENGINE_INVOCABLE(LevelComplete, ActivateLevelCompleteContent);
ENGINE_INVOCABLE(LevelComplete, ShowLevelProgressAnimation);
ENGINE_INVOCABLE(LevelComplete, AddCoinReward);
ENGINE_INVOCABLE(LevelComplete, CleanCache);

int LevelComplete::SolvedLevel(int currentLevel, int levelsPerEpisode, bool solvedLastLevel) {
    // The last level of an episode was solved; after the game's last one the level stays.
    if (currentLevel == 1 || solvedLastLevel) return levelsPerEpisode;
    return currentLevel - 1;
}

void LevelComplete::OnStart() {
    // Before the first sequence: the share of the episode solved before this level (the image
    // keeps it within 0..1, so 0 at the end of an episode).
    if (engine::Image* circle = imgProgressCircle.get())
        circle->SetFillAmount((UIController::Instance()->currentLevel - 2) * kLevelShare);
}

void LevelComplete::OnShow() { Invoke("LevelCompleteAnimation", 0.1f); }

void LevelComplete::OnHide() {
    // Invisible until the circle routine of the next sequence enables them.
    if (engine::Image* circle = imgProgressCircle.get()) circle->SetEnabled(false);
    if (engine::Text* text = txtLevelProgress.get()) text->SetEnabled(false);
    if (BGMusic* music = BGMusic::Instance()) music->ResumeBgMusic();
}

void LevelComplete::LevelCompleteAnimation() {
    if (BGMusic* music = BGMusic::Instance()) music->PauseBgMusic();
    if (engine::SceneObject* h = header.get()) {
        if (auto* animator = h->GetComponent<engine::Animator>()) animator->SetTrigger("Enter");
    }
    if (AnswerPanel* panel = answerPanel.get()) {
        if (GamePlay::thisLevel)
            panel->PrepareAnswerPanel(GamePlay::thisLevel->answer);
        else
            engine::LogWarning("LevelComplete: no level being played; the word row stays empty");
    }
    if (engine::Text* caption = txtProgressCaption.get())
        LocalizationExtention::SetTag(caption,
                                      UIController::Instance()->solvedLastLevel ? kAllSolvedTag : kProgressTag);
    Invoke("ActivateLevelCompleteContent", 0.2f);
}

void LevelComplete::ActivateLevelCompleteContent() {
    if (engine::SceneObject* content = levelcompleteContent.get()) content->SetActive(true);
    if (AudioController* audio = AudioController::Instance()) audio->PlayLevelCompleteSound();
    Invoke("ShowLevelProgressAnimation", 0.7f);
    Invoke("AddCoinReward", 1.0f);
}

void LevelComplete::ShowLevelProgressAnimation() {
    // A continue tap before this step hides the screen; a hidden screen runs no routine, and the
    // circle keeps its fill for the next time.
    if (!ActiveInHierarchy()) return;
    StartRoutine(AnimateProgressCircle());
}

void LevelComplete::AddCoinReward() {
    if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->PayReward(kCoinReward);
    if (InterstitialReady()) ShowInterstitialAd();
    Invoke("CleanCache", 0.3f);
}

void LevelComplete::CleanCache() { UIController::Instance()->ClearCache(); }

engine::Routine LevelComplete::AnimateProgressCircle() {
    UIController* ui = UIController::Instance();
    const int n = ui->currentLevel;
    if (n == 2) {
        // A new episode has begun.
        if (engine::Image* circle = imgProgressCircle.get()) circle->SetFillAmount(0);
    }
    const int solved = SolvedLevel(n, ui->levelsPerEpisode, ui->solvedLastLevel);

    if (engine::Image* circle = imgProgressCircle.get()) circle->SetEnabled(true);
    if (engine::Text* text = txtLevelProgress.get()) {
        text->SetText(std::to_string(solved * 5) + "%");
        text->SetEnabled(true);
    }

    const float fillAmount = solved * kLevelShare;
    // From wherever the circle stands, never downwards. The image stops at 1, so a target past a
    // full circle (more than 20 levels an episode) ends there too.
    while (engine::Image* circle = imgProgressCircle.get()) {
        float fill = circle->FillAmount();
        if (fill >= fillAmount || fill >= 1.0f) break;
        circle->SetFillAmount(fill + kFillStep);
        co_await engine::NextFixedStep();
    }
}

void LevelComplete::OnContinueButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (AnswerPanel* panel = answerPanel.get())
        UIExtentions::ClearAllChild(panel->answerPanel ? panel->answerPanel.get() : &panel->Owner());

    UIController* ui = UIController::Instance();
    GamePlay* play = ui->gameScreen ? ui->gameScreen->GetComponent<GamePlay>() : nullptr;
    if (!play) play = GamePlay::Instance();
    if (play) play->LoadLevel();
    UIExtentions::Deactivate(&Owner());
}
