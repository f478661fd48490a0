// The level complete screen: the solved word, the episode's progress circle, the coin reward,
// an interstitial when one is ready, and the clean-up of unused resources.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AnswerPanel;

/// The sequence runs from the show: 0.1 s header and word, 0.3 s body and jingle, 1.0 s circle,
/// 1.3 s ten coins (and an interstitial), 1.6 s clean-up. Hiding the screen cancels none of it.
class LevelComplete : public engine::ComponentOf<LevelComplete> {
public:
    /// Receives the animator trigger "Enter".
    engine::Ref<engine::SceneObject> header;
    /// The body, shown at 0.3 s and never hidden by this component.
    engine::Ref<engine::SceneObject> levelcompleteContent;
    /// This screen's own row, only used to show the solved word.
    engine::Ref<AnswerPanel> answerPanel;
    /// Filled radially; 0.05 per solved level of the episode.
    engine::Ref<engine::Image> imgProgressCircle;
    engine::Ref<engine::Text> txtLevelProgress;
    /// The line under the circle: the episode's progress, or that every level is solved.
    engine::Ref<engine::Text> txtProgressCaption;

    /// Coins paid for every completed level, replays included.
    static constexpr int kCoinReward = 10;
    /// The circle's share of one level (the circle is drawn for 20 levels an episode).
    static constexpr float kLevelShare = 0.05f;
    /// What the circle gains per fixed step.
    static constexpr float kFillStep = 0.003f;

    void LevelCompleteAnimation();
    void ActivateLevelCompleteContent();
    void ShowLevelProgressAnimation();
    void AddCoinReward();
    void CleanCache();
    /// Fills the circle up to the share of the episode now solved, 0.003 per fixed step.
    engine::Routine AnimateProgressCircle();
    void OnContinueButtonPressed();

    static constexpr const char* kProgressTag = "complete_progress";
    static constexpr const char* kAllSolvedTag = "complete_all_solved";

    /// The number within its episode of the level just solved, given the current level (already
    /// advanced past it, except after the game's last level).
    static int SolvedLevel(int currentLevel, int levelsPerEpisode, bool solvedLastLevel = false);

protected:
    void OnShow() override;
    void OnStart() override;
    void OnHide() override;
};
